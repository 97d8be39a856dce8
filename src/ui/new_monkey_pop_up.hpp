#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "foundation/notification_center.hpp"
#include "ui/i_animated_gameobject.hpp"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The full-screen card that presents a newly discovered monkey: its picture, number, name,
// description and income, the pair it came from and the room's six orders. Merging waits while
// it is up; closing it may lead to the rate prompt.
class NewMonkeyPopUp : public engine::Behaviour, public IAnimatedGameobject {
    ENGINE_BEHAVIOUR(NewMonkeyPopUp, engine::Behaviour)
public:
    static inline engine::Ref<NewMonkeyPopUp> instance;
    // Whether the card is up; false (with one log line) before the popup exists.
    static bool IsShowing();

    engine::Ref<engine::GameObject> animationObject;  // the card, with its canvas group
    // The rectangle the card's window is centred in, and how much of the screen's top it leaves
    // to the tutorial's dialog box while a tutorial part plays.
    engine::Ref<engine::RectTransform> cardFrame;
    float tutorialTopClearance = 0;
    engine::Ref<engine::CanvasGroup> cardGroup;
    engine::Ref<engine::Image> newMonkeyImage, planetImage, coinImage;
    engine::Ref<engine::Text> monkeyIndex, newMonkeyName, newMonkeyDescription, coinsPerSecondText;
    engine::Ref<engine::Image> previousMonkey1Image, previousMonkey2Image;
    std::vector<engine::Ref<engine::Image>> monkeysTimeline;
    std::vector<engine::Ref<engine::GameObject>> monkeyTimelineSelectors;
    engine::Sprite unknownMonkeySprite;
    engine::Vector2 monkeyTimelineScale{96, 96};
    engine::Vector2 unknownTimelineScale{72, 72};
    engine::Ref<engine::GameObject> rateMePopUp;
    engine::Ref<engine::Button> shareButton, coolButton;
    float fadeSeconds = 1;

    bool popUpOn = false;
    // Follows the card, so a tutorial part waits for the player to close it.
    bool isShowing = false;

    void NewMonkeyUnlocked(const Misc::NotificationCenter::Notification& notification);
    void Show(int monkeyOrder);
    void CloseNewMonkeyPopUp();
    void ShowRateMeView();
    void OnFadeComplete();
    void HideButtons(int screenShotType);
    void ShowButtons(int screenShotType);

    // IAnimatedGameobject: the card's animation events.
    void OnFinishAnimation() override;
    void OnStartExitAnimation() override {}
    void CallGenericEvent(int /*eventId*/) override {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetButtonsShown(bool shown);
};
