#pragma once
#include <string>

// What the popup manager needs of anything that opens over the play field (popups and the
// dropdown menu alike).
class IPopupBehavior {
public:
    virtual ~IPopupBehavior() = default;
    virtual void Toggle() = 0;
    virtual void ShowAnimation() = 0;
    virtual void HideAnimation() = 0;
    virtual std::string name() const = 0;
    virtual bool CanDeactivateOthers() = 0;
    virtual bool CanBeDeactivatedByOthers() = 0;
};
