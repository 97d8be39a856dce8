#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "world/room.hpp"

namespace engine {
class Culture;
class Animator;
class Image;
class Button;
class Text;
class RectTransform;
class Canvas;
}  // namespace engine

namespace InGame::RoomLevel {

// The incubator of the galaxy's first room: counts down the spawn interval and places a baby
// container whenever the room has space; catches up the time away one container per interval.
class BabyMonkeySpawner : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BabyMonkeySpawner, engine::Behaviour)
public:
    engine::Ref<Room> _room;
    float spawnTime = 8.5f;
    float currentSpawnTime = 8.5f;
    bool _upgradePurchased = false;
    bool countCreatedMonkeys = false;  // scene setting
    int currentBabyMonkeysCreated = 0;
    float cheatingTime = 0;
    float offlineTime = 0;
    bool countingDown = false;

    bool UpgradePurchased() const { return _upgradePurchased; }
    void UpdateSpawnRatio(float newSpawnRatio);
    void CheckForUpgradeAvailability();
    float CurrentSpawnPercentage() const;
    // How many intervals the time away covers: rounded to the nearest whole number, a half to
    // the even neighbour; 0 for an interval of 0 or less.
    static int IntervalsAway(float offlineSeconds, float interval);

    // Messages.
    void OnResumeGame();
    void OnFinishLoadingData();
    void OnStartGalaxyChange();
    void BabyMonkeyCreated();
    void OnTutorialFinished();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task CountDown();
    void SpawnFromOffline();
    // One container at a random spot of the room, saved with the room; false (and nothing
    // placed) when the room has no space for it.
    bool PlaceContainer();
    static float MiracleOfLifeSpawnTime();
    engine::Connection tutorialFinished_;
};

}  // namespace InGame::RoomLevel

using InGame::RoomLevel::BabyMonkeySpawner;

// A baby container on a room's floor; a press opens it into a monkey of the galaxy's lowest order.
class BabyMonkeyContainerBehaviour : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BabyMonkeyContainerBehaviour, engine::Behaviour)
public:
    engine::Ref<engine::Animator> ContainerAnimator;
    void SpawnMonkey();
    void OnEnable() override;
    void Update() override;
    void OnMouseDown() override;

private:
    std::string controllerName_;  // the galaxy animator given last, so a reuse does not reload it
};

// A bought box on a room's floor; a press opens it into a monkey of its order.
class BoxMonkeyContainerBehavior : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BoxMonkeyContainerBehavior, engine::Behaviour)
public:
    int monkeyOrder = 0;
    // The order number shown on the box, on a canvas drawn just over the box's sprite.
    engine::Ref<engine::Text> orderText;
    engine::Ref<engine::Canvas> orderCanvas;
    void SpawnMonkey();
    void Update() override;
    void OnMouseDown() override;

private:
    void ShowOrder();
    int shownOrder_ = -1;
};

// The incubator button of the head-up display: countdown, one second off per tap, and the way
// back to the first room.
class BabyMonkeyTapper : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BabyMonkeyTapper, engine::Behaviour)
public:
    engine::Ref<engine::Image> ImageFiller;
    engine::Ref<engine::Button> ImageButton;
    engine::Ref<engine::Text> RemainingTimeText;
    engine::Ref<BabyMonkeySpawner> MonkeySpawner;
    engine::Ref<engine::RectTransform> scaler;

    void OnButtonTap();
    // Messages.
    void OnFinishLoadingData();
    void RoomChanged();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void TakeGalaxySprites();
    void Show(const std::string& text, float fill);

    // The countdown's and the full room's texts, kept while what they show stays the same:
    // formatting a number or copying a translation every frame would allocate every frame.
    int shownSeconds_ = -1;
    const engine::Culture* shownCulture_ = nullptr;
    std::string secondsText_;
    int fullLanguage_ = -1;
    std::string fullText_;
};
