#pragma once
#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/rockets_data.hpp"
#include "foundation/simple_object_pooler.hpp"

namespace engine {
class RectTransform;
class SpriteRenderer;
class Transform;
}  // namespace engine
class PathData;

// Counts one rocket down: its wait at its planet, then its flight to the next room. The rocket
// stands on its planet's pad while it waits and lifts off when it flies.
class RocketController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RocketController, engine::Behaviour)
public:
    // Where a rocket stands in its planet's room, from the room's origin.
    static constexpr engine::Vector3 kPadOffset{2.55f, 2.2f, 0};
    static constexpr float kLiftAcceleration = 5;  // world units per second squared

    std::shared_ptr<RocketStructure> rocketReference;
    engine::Ref<engine::SpriteRenderer> body;

    void ActivateRocket(std::shared_ptr<RocketStructure> rocket);
    // Starts the countdown; its first step runs within this call.
    void StartCountdown();
    engine::Task StartRocketTimer();
    void RocketCompleteQueueTime();
    void RocketCompleteTravel();

    int GetPlanetIndex() const { return rocketReference ? rocketReference->planetIndex : -1; }
    float GetRemainingTime() const { return rocketReference ? rocketReference->timeRemaining : 0; }
    RocketStructure* GetRocketStructure() const { return rocketReference.get(); }
    // How much of the flight is behind it, 0..1.
    float GetElapsedPercentage() const;
    // While "Speedster" runs, what is left of the countdown shrinks to a fifth.
    void SpeedUp();

private:
    bool TargetRoomUnlocked() const;
    void Complete(Save::NotificationKeys message);
    void UpdateLook();
};

// A rocket's icon on the planet bar, moving from its planet's station to the next one.
class RocketUI : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RocketUI, engine::Behaviour)
public:
    engine::Ref<engine::Transform> startPosition;
    engine::Ref<engine::Transform> endPosition;
    engine::Ref<RocketController> rocketReference;

    void SetReferenceValues(engine::Transform* start, engine::Transform* end,
                            RocketController* controller);
    void UpdatePosition();
    void StartAnimation();
    engine::Task HandleAnimation();
};

// The landing of a rocket at a room: the rocket comes down where the monkey will stand, one
// monkey of the room's lowest order steps out, and the rocket is gone. Also used by the
// queued-monkey drain.
class RocketArriveMonkeySpawner : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RocketArriveMonkeySpawner, engine::Behaviour)
public:
    static constexpr double kLandingSeconds = 1.0;
    static constexpr float kDescentHeight = 9;  // from above the view

    int rocketPlanetIndex = 0;  // the index of the room the monkey lands in
    engine::Vector3 spawnPosition;
    engine::Vector3 spriteSize{1.5f, 1.5f, 0};  // what placement keeps inside the floor
    engine::Ref<engine::SpriteRenderer> rocket;
    engine::Ref<engine::SpriteRenderer> puff;

    void Config(int planetIndex, engine::Vector3 position);
    void Activate();
    void SpawnMonkey();
    bool configured() const { return configured_; }

    void OnDisable() override;

private:
    engine::Task Land();
    bool configured_ = false;  // only a configured landing delivers, and only once
};

// Rockets between planets: requests from special fusions wait at their planet so that one
// planet's rockets leave 10 seconds apart, fly 30 seconds and bring a monkey to the next room
// (or queue it when the room is full, or leave a golden container in the final room). The time
// away is replayed per rocket at every load and resume.
class RocketsManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RocketsManager, engine::Behaviour)
public:
    static inline engine::Ref<RocketsManager> Instance;

    engine::Ref<Misc::Poolers::SimpleObjectPooler> rocketPoolObject;
    engine::Ref<Misc::Poolers::SimpleObjectPooler> rocketInBarPool;
    engine::Ref<Misc::Poolers::SimpleObjectPooler> rocketArrivedParticlePool;

    std::vector<engine::Ref<RocketController>> rocketsQueue;    // by time left, smallest first
    std::vector<engine::Ref<RocketController>> currentRockets;  // in launch order
    std::vector<engine::Ref<engine::GameObject>> rocketsUIInBar;
    ::RocketsData* RocketsData = nullptr;  // the current galaxy's

    void CreateNewRocket(int planetIndex);
    void QueueRocket(const std::shared_ptr<RocketStructure>& rocket);
    void SendRocket(const std::shared_ptr<RocketStructure>& rocket);
    void ControlArrivedRocket(const std::shared_ptr<RocketStructure>& rocket);
    void InitRockets();
    void UpdateQueueRocketsInBar();
    void SendExistingRocketsInBar(int planetIndex);
    void CreateRocketInBar(engine::Transform* start, engine::Transform* end,
                           RocketController* controller, engine::Transform* parent);
    void ClearControlledRockets();
    void HideLaunchedRocketsInBar();
    // Every rocket in flight takes the "Speedster" boost (the speed button calls it after a
    // purchase); waiting rockets keep their ten seconds apart.
    void SpeedUpFlyingRockets();
    // Switches every arrival effect off, so nothing lands after the galaxy it was meant for.
    void StopArrivals();

    // Messages.
    void RocketFinishQueue(const Misc::NotificationCenter::Notification& notification);
    void RocketArrived(const Misc::NotificationCenter::Notification& notification);
    void OnStartGalaxyChange();
    void OnFinishLoadingData();
    void OnResumeGame();

    void Awake() override;

private:
    static RocketController* ControllerOf(const Misc::NotificationCenter::Notification& n);
    static bool IsTargetUnlocked(int planetIndex);
    RocketController* TakeController(const std::shared_ptr<RocketStructure>& rocket);
    void RemoveRecord(std::vector<std::shared_ptr<RocketStructure>>& list,
                      const RocketStructure* rocket);
    std::shared_ptr<::PathData> pathData_;  // keeps RocketsData alive
};
