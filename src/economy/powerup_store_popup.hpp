#pragma once
#include <memory>

#include "engine/sys/date_time.hpp"
#include "foundation/data_assets/power_up_item_so.hpp"
#include "ui/generic_pop_up.hpp"

// The power-up popup; also decides whether the upgrade badge shows: when "The Safe" or
// "Miracle Of Life" can be upgraded, and no cool-down from the last press of a power-up button
// runs.
class PowerupStorePopup : public GenericPopUp {
    ENGINE_BEHAVIOUR(PowerupStorePopup, GenericPopUp)
public:
    static inline engine::Ref<PowerupStorePopup> Instance;

    std::shared_ptr<const PowerUpItemSO> referencedPowerUpSOSave;
    std::shared_ptr<const PowerUpItemSO> referencedPowerUpSOMiracle;
    bool canBuySaveUpgrade = false;
    bool canBuyMiracleUpgrade = false;
    bool coolDownPassed = false;
    bool showNotification = false;
    float waitingTimeInHours = 24;

    bool GetShowNotification() const { return showNotification; }
    bool CheckCanBuyItem(const PowerUpItemSO* item) const;
    bool CheckCoolDownTimeHasPassed();
    void CheckIfShouldShowNotification();
    void SetCoolDownTime();

    void OnFinishLoadingData() { CheckIfShouldShowNotification(); }
    void OnStartGalaxyChange() { CheckIfShouldShowNotification(); }
    void OnUpgrade() { SetCoolDownTime(); }

    void Awake() override;
};
