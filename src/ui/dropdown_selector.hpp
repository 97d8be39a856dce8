#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "ui/i_popup_behavior.hpp"

// A dropdown menu of the head-up display, one of the popups the popup manager lets hide each
// other. Its sliding content comes with the options screens; until then it holds no items, so
// opening and closing take effect at once, with the same flags and events as a finished slide.
class DropdownSelector : public engine::Behaviour, public IPopupBehavior {
    ENGINE_BEHAVIOUR(DropdownSelector, engine::Behaviour)
public:
    // Raised for every dropdown while controlledByManager: (dropdown, shown).
    static engine::Event<IPopupBehavior&, bool>& OnStartAnimation();
    static engine::Event<IPopupBehavior&, bool>& OnEndAnimation();

    bool activated = false;
    bool animating = false;
    bool controlledByManager = true;
    bool canDeactivateOthers = true;
    bool canBeDeactivatedByOthers = true;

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

    // Starts closed.
    void Awake() override;
    void OnDestroy() override;

private:
    void Move(bool show);
    void FinishMove(bool shown);
};
