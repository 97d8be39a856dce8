#pragma once
#include <vector>

#include "foundation/singleton.hpp"
#include "ui/i_popup_behavior.hpp"

// Keeps the open popups and closes those that must give way when another opens.
class PopupsManager : public Misc::Singletons::Singleton<PopupsManager> {
public:
    std::vector<engine::Ref<IPopupBehavior>> activedPopups;

    void Awake() override;
    void OnPopupStartAnimation(IPopupBehavior& popup, bool showing);
    void OnPopupEndAnimation(IPopupBehavior& popup, bool showed);
    // A popup being destroyed leaves the list, however often it is listed (without a manager,
    // nothing happens).
    static void Forget(const IPopupBehavior& popup);

private:
    engine::Connection handlerStart_, handlerEnd_, dropdownStart_, dropdownEnd_;
};
