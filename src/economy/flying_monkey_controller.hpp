#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/event_interfaces.hpp"

class AdsController;

// Every seven to fourteen minutes of play a monkey crosses the screen for a few seconds;
// touching it while it flies offers a video whose reward is the loot reward popup's.
class FlyingMonkeyController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(FlyingMonkeyController, engine::Behaviour)
public:
    engine::Ref<engine::Transform> _monkey;
    engine::Ref<engine::GameObject> monkeyFlyer;
    std::vector<engine::Ref<engine::Transform>> _pathTransform;
    float animationTime = 10;
    engine::Ref<AdsController> adController;
    int minSecondsToFlyingMonkey = 420;
    int maxSecondsToFlyingMonkey = 840;

    // The way points' world positions, taken at the first use and kept.
    const std::vector<engine::Vector3>& path();
    bool Flying() const { return flying_; }

    void OnMonkeyPointerDown();
    void InitFollowPath();
    void OnCompletePath();
    engine::Task StartFlyingMonkeyCoroutine();
    // The wait before the next flight: whole seconds in [min, max).
    int DrawWait();

    void Start() override;

private:
    std::vector<engine::Vector3> path_;
    bool pathTaken_ = false;
    bool flying_ = false;
};

// Passes a press on the flying monkey to its controller.
class FlyingMonkeyTouch : public engine::Behaviour, public engine::IPointerDownHandler {
    ENGINE_BEHAVIOUR(FlyingMonkeyTouch, engine::Behaviour)
public:
    engine::Ref<FlyingMonkeyController> controller;
    void OnPointerDown(engine::PointerEventData&) override {
        if (FlyingMonkeyController* c = controller.get()) c->OnMonkeyPointerDown();
    }
};
