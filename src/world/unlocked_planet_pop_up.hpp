#pragma once
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/notification_center.hpp"

class PlanetBehaviour;
struct PlanetStructure;

// A popup that scales in and out quickly.
class PopUpBehaviour : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PopUpBehaviour, engine::Behaviour)
public:
    static constexpr float kScaleSeconds = 0.01f;

    virtual void Enable();
    virtual void Disable();
    void Start() override;
};

// The full-room window: how many monkeys wait because the current room is full.
class FullRoom : public engine::Behaviour {
    ENGINE_BEHAVIOUR(FullRoom, engine::Behaviour)
public:
    engine::Ref<engine::Text> monkeyQueuedText;

    void UpdateMonkeysQueuedNumber();
    void OpenWindow() { gameObject().SetActive(true); }
    void CloseWindow() { gameObject().SetActive(false); }
    void OnEnable() override { UpdateMonkeysQueuedNumber(); }
};

// An open planet's phase, name and delivered-monkey counter, with the full-room window while
// monkeys wait for room.
class UnlockedPlanetPopUp : public PopUpBehaviour {
    ENGINE_BEHAVIOUR(UnlockedPlanetPopUp, PopUpBehaviour)
public:
    static constexpr int kPhaseOneLast = 32;
    static constexpr int kPhaseTwoLast = 63;

    engine::Ref<engine::Text> currentPhaseText;
    engine::Ref<engine::Text> currentPlanetName;
    engine::Ref<engine::Text> monkeysRequiredText;
    engine::Ref<engine::Animator> planetAnimator;
    engine::Ref<engine::GameObject> fullRoomImage;
    engine::Ref<engine::GameObject> closedPlanetImage;

    bool canUpdate = false;
    std::string lastPlanetAnimation;  // the state asked of the planet picture at the last opening

    void InitPopUp(PlanetStructure& structure);
    void UpdateStructureValues();
    void SetPlanetPhase(int currentMonkeys);
    // The state of the planet picture of room `roomIndex` in `phase`; empty when it has none.
    static std::string PlanetAnimationName(int roomIndex, int phase);
    static int PhaseOf(int currentMonkeys);
    PlanetStructure* planetStructure() const;

    // Messages.
    void FullPlanetEvent();
    void RocketArrived(const Misc::NotificationCenter::Notification& notification);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Connection languageChanged_;
    // The structure lives on its planet: kept through the planet so a destroyed one reads null.
    engine::Ref<PlanetBehaviour> owner_;
    PlanetStructure* structure_ = nullptr;
};
