#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "foundation/notification_center.hpp"

// One button of the planet bar: the planet's picture (or the locked look) and its highlight.
class PlanetSelector : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlanetSelector, engine::Behaviour)
public:
    static constexpr float kSelectedScale = 1.25f;

    engine::Ref<engine::Image> targetImage;
    engine::Ref<engine::Image> glowImage;
    engine::Ref<engine::Button> button;
    engine::Sprite lockedPlanetSprite;
    engine::Sprite selectedSprite;
    engine::Vector2 selectedGlowSize{0, 0};
    engine::Sprite unselectedSprite;
    engine::Vector2 unselectedGlowSize{0, 0};
    int planetID = 0;

    void SetSelected(bool selected);
    void EnableSelectedPlanet();
    void DisableSelectedPlanet(bool interactible);
};

// The row of planet buttons, one per room: which planets are open, which one is current and
// whether the next, locked one may be entered; sideways swipes across the play field move
// between rooms too. Entering a locked planet is allowed only while a rocket of the planet
// before it waits or flies; the room mover then opens its popup.
class PlanetBarSelectorManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlanetBarSelectorManager, engine::Behaviour)
public:
    static inline engine::Ref<PlanetBarSelectorManager> Instance;
    static constexpr int kLastPlanetRoom = 2;  // the rooms a swipe leaves to the right from
    static constexpr int kFinalRoom = 3;
    static constexpr double kRevealBlockSeconds = 3;
    static constexpr float kMaxSwipeSlope = 0.5f;

    std::vector<engine::Ref<engine::GameObject>> planetHandlers;  // only the count is read
    std::vector<engine::Ref<PlanetSelector>> planetSelectors;

    bool hasLoadedData = false;
    bool isMovingCamera = false;
    engine::Vector2 startPressPosition{0, 0};
    engine::Vector2 endPressPosition{0, 0};
    engine::Vector2 currentSwipe{0, 0};
    bool startedOverUI = false;
    bool startedOverObject = false;
    bool moved = false;

    // Enters room `index`; a locked room only while a rocket of the planet before it waits or
    // flies. An index outside the rooms is ignored.
    void OnClickPlanet(int index);
    void UpdatePlanetIcons(int newRoomIndex);
    void CheckLastPlanetArrived();
    void TouchInput();
    // What a finished swipe from `start` to `end` does.
    void OnSwipe(engine::Vector2 start, engine::Vector2 end);
    void SwipeToNextRoom();
    void SwipeToPreviousRoom();
    void OnCollectibleRevealed(engine::Vector3 position, bool isOnStart,
                               engine::GameObject* revealed);
    static bool IsPointerOverUIObject(engine::Vector2 screenPoint);
    static bool IsPointerOverObject(engine::Vector2 screenPoint);
    engine::Task CanChangePlanet();

    // Message.
    void OnFinishLoadingData();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BeginPress(engine::Vector2 position);
    void EndPress(int tapCount);
    engine::Connection revealed_;
    bool mousePressing_ = false;
};
