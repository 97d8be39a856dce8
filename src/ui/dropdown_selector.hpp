#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/ease.hpp"
#include "ui/i_popup_behavior.hpp"

namespace engine {
class RectTransform;
class VerticalLayoutGroup;
}  // namespace engine

enum class DropdownDirection { Down = 0, Up = 1 };

// A dropdown menu of the head-up display, one of the popups the popup manager lets hide each
// other. Its content slides from the hidden position to one that leaves room for every item,
// and its closing button grows while it opens.
class DropdownSelector : public engine::Behaviour, public IPopupBehavior {
    ENGINE_BEHAVIOUR(DropdownSelector, engine::Behaviour)
public:
    // Raised for every dropdown while controlledByManager: (dropdown, shown).
    static engine::Event<IPopupBehavior&, bool>& OnStartAnimation();
    static engine::Event<IPopupBehavior&, bool>& OnEndAnimation();

    engine::Ref<engine::RectTransform> ContentHandler;
    engine::Ref<engine::RectTransform> hideDropdownBtutton;
    engine::Ref<engine::VerticalLayoutGroup> ItemsHandler;
    DropdownDirection Direction = DropdownDirection::Down;
    engine::Vector2 Offset{};

    bool activated = false;
    bool animating = false;
    bool controlledByManager = true;
    bool canDeactivateOthers = true;
    bool canBeDeactivatedByOthers = true;

    engine::Vector3 hiddenPosition{};
    engine::Vector3 showedPosition{};
    engine::Ref<engine::GameObject> galaxySelector;
    // A speed in units per second while speedBased; the closing button's scale always reads it
    // as seconds, so a speed-based dropdown should be authored with a duration instead.
    float animationTime = 700;
    bool speedBased = true;
    engine::Ease easeType = engine::Ease::Linear;

    bool Activated() const { return activated; }
    // Opens a closed dropdown, closes an open one; nothing while it moves.
    void ToggleDropdown();

    // IPopupBehavior
    void Toggle() override { ToggleDropdown(); }
    void ShowAnimation() override;
    void HideAnimation() override;
    std::string name() const override { return gameObject().name(); }
    bool CanDeactivateOthers() override { return canDeactivateOthers; }
    bool CanBeDeactivatedByOthers() override { return canBeDeactivatedByOthers; }

    // A room screenshot hides the galaxy selector and shows it again after (subscribed to the
    // sharing feature's screenshot events).
    void HideButtons();
    void ShowButtons();

    // The open position for the items there are now.
    void UpdateShowedPosition();

    // Starts closed.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Move(bool show);
    void FinishMove(bool shown);
    void SetGalaxySelectorShown(bool on);

    engine::Connection screenshotStart_;
    engine::Connection screenshotEnd_;
};
