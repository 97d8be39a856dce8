#pragma once
#include "engine/core/object.hpp"
#include "foundation/notification_center.hpp"
#include "ui/tutorial/trigger_tutorial_event.hpp"

namespace engine {
class RectTransform;
}

namespace InGame::Tutorial {

// The tutorial's own baby container: a tap opens it into the galaxy's first monkey, counted and
// saved with the room, and leaves the player exactly 3000 coins to go on with.
class TutorialBabyMonkeySpawner : public TapTriggerTutorialEvent {
    ENGINE_BEHAVIOUR(TutorialBabyMonkeySpawner, TapTriggerTutorialEvent)
public:
    static constexpr int kCoinsAfterOpening = 3000;
    int monkeyOrder = 1;

protected:
    void OnTapped() override;
};

// The tutorial's golden container in the final room: a tap pays a diamond and opens the
// roulette, after the same two-second pause as the final room's own containers.
class TutorialTrophyMonkeyContainer : public TapTriggerTutorialEvent {
    ENGINE_BEHAVIOUR(TutorialTrophyMonkeyContainer, TapTriggerTutorialEvent)
public:
    static constexpr double kPauseSeconds = 2;
    bool canBeActivated = true;
    float travelSeconds = 1;  // the diamond's flight to the planet bar

    void Start() override;
    void TrophyMonkeyContainerCreated();
    void ResumeContainerActivation() { canBeActivated = true; }
    void ShowRoulette();

protected:
    void OnTapped() override;
};

// A button that keeps a tutorial part from starting again.
class DisableTutorialByIndex : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DisableTutorialByIndex, engine::Behaviour)
public:
    int indexToDisable = 0;
    void DisableTutorial();
};

// Sits by the incubator button and asks each frame whether a part plays; the button does not
// follow it.
class SpawnerTapperActivator : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SpawnerTapperActivator, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> refTapper;
    bool partPlaying = false;
    void Update() override;
};

}  // namespace InGame::Tutorial
