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

private:
    engine::Connection handlerStart_, handlerEnd_, dropdownStart_, dropdownEnd_;
};
