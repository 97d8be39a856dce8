/*
 * Tracks the open popups in activedPopups, fed by the start events of popup handlers and dropdowns
 * alike. A popup that starts to open first hides the others, if it may, and is then listed; one
 * that starts to close is taken off.
 */
#include "ui/popups_manager.hpp"

#include <algorithm>

#include "ui/dropdown_selector.hpp"
#include "ui/generic_pop_up_handler.hpp"

void PopupsManager::Awake() {
    // Scenes create this manager before the monkeys' drag gesture subscribes to the same static
    // event, so a popup that hides others on opening is listed before dragging reacts to it.
    auto start = [this](IPopupBehavior& p, bool showing) { OnPopupStartAnimation(p, showing); };
    auto end = [this](IPopupBehavior& p, bool showed) { OnPopupEndAnimation(p, showed); };
    handlerStart_ = GenericPopUpHandler::OnStartAnimation().Subscribe(start);
    dropdownStart_ = DropdownSelector::OnStartAnimation().Subscribe(start);
    handlerEnd_ = GenericPopUpHandler::OnEndAnimation().Subscribe(end);
    dropdownEnd_ = DropdownSelector::OnEndAnimation().Subscribe(end);
}

void PopupsManager::OnPopupStartAnimation(IPopupBehavior& popup, bool showing) {
    if (showing && popup.CanDeactivateOthers()) {
        // Collected first and hidden afterwards: hiding can raise a closing event that erases from
        // activedPopups, which would break a loop running over it.
        std::vector<engine::Ref<IPopupBehavior>> others;
        for (const auto& r : activedPopups)
            if (IPopupBehavior* p = r.get(); p && p->CanBeDeactivatedByOthers())
                others.push_back(r);
        for (const auto& r : others)
            if (IPopupBehavior* p = r.get()) p->HideAnimation();
    }
    if (showing) {
        // Listed after the pass above, so a newly opened popup is not among those it hides.
        activedPopups.emplace_back(&popup);
    } else {
        // Removes a single entry, so a popup listed twice stays listed once; one not listed
        // changes nothing.
        auto it =
            std::find_if(activedPopups.begin(), activedPopups.end(),
                         [&](const engine::Ref<IPopupBehavior>& r) { return r.get() == &popup; });
        if (it != activedPopups.end()) activedPopups.erase(it);
    }
}

void PopupsManager::OnPopupEndAnimation(IPopupBehavior&, bool) {}

void PopupsManager::Forget(const IPopupBehavior& popup) {
    if (!HasInstance()) return;
    // References whose popup no longer exists are dropped in the same pass.
    std::erase_if(Instance().activedPopups,
                  [&](const engine::Ref<IPopupBehavior>& r) { return !r || r.get() == &popup; });
}
