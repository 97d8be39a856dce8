#pragma once
#include "engine/core/event.hpp"
#include "ui/i_popup_behavior.hpp"

// The dropdown menu's static events, which the popup manager hears like a popup's.
// (The menu itself comes with the options screens.)
class DropdownSelector {
public:
    static engine::Event<IPopupBehavior&, bool>& OnStartAnimation();
    static engine::Event<IPopupBehavior&, bool>& OnEndAnimation();
};
