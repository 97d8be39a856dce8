#include "ui/dropdown_selector.hpp"

#include "ui/popups_manager.hpp"

ENGINE_METHODS(DropdownSelector, ENGINE_M(ToggleDropdown), ENGINE_M(ShowAnimation),
               ENGINE_M(HideAnimation))

engine::Event<IPopupBehavior&, bool>& DropdownSelector::OnStartAnimation() {
    static engine::Event<IPopupBehavior&, bool> e;
    return e;
}
engine::Event<IPopupBehavior&, bool>& DropdownSelector::OnEndAnimation() {
    static engine::Event<IPopupBehavior&, bool> e;
    return e;
}

void DropdownSelector::Awake() {
    FinishMove(false);
}

void DropdownSelector::ToggleDropdown() {
    if (animating) return;
    Move(!activated);
}

void DropdownSelector::ShowAnimation() {
    Move(true);
}

void DropdownSelector::HideAnimation() {
    Move(false);
}

void DropdownSelector::Move(bool show) {
    animating = true;
    if (controlledByManager) OnStartAnimation().Raise(*this, show);
    // No items to slide: the move is over as soon as it starts.
    FinishMove(show);
}

void DropdownSelector::FinishMove(bool shown) {
    activated = shown;
    animating = false;
    if (controlledByManager) OnEndAnimation().Raise(*this, shown);
}

// Destroyed while open, it must not stay listed as open.
void DropdownSelector::OnDestroy() {
    PopupsManager::Forget(*this);
}
