/*
 * Decides whether the upgrade badge should show and tells observers after each decision. Two
 * power-ups are tested for being upgradable, and the result is combined with a cool-down whose
 * starting moment lives in the galaxy's extra data. An upgrade starts the cool-down and then
 * repeats the decision; a finished load or a galaxy change just repeats it.
 */
#include "economy/powerup_store_popup.hpp"

#include <cmath>

#include "economy/shop_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/sys/culture.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save/path_extra_data.hpp"
#include "foundation/string_extentions.hpp"

ENGINE_METHODS(PowerupStorePopup, ENGINE_M(OnFinishLoadingData), ENGINE_M(OnStartGalaxyChange),
               ENGINE_M(OnUpgrade))

using Utility::StringExtentions::Colors;
using Utility::StringExtentions::StringExtentions;

void PowerupStorePopup::Awake() {
    Instance = this;
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
    center.AddObserver(this, Save::NotificationKeys::OnUpgrade);
    center.AddObserver(this, Save::NotificationKeys::OnStartGalaxyChange);
}

bool PowerupStorePopup::CheckCanBuyItem(const PowerUpItemSO* item) const {
    const bool loaded =
        GameDataManager::HasInstance() && GameDataManager::Instance().LoadedPathData;
    const Save::PowerUpItem* entry =
        loaded && item
            ? GameDataManager::Instance().PathData()->ShopData().GetPowerUpItemById(item->powerUpId)
            : nullptr;
    if (!entry) {
        engine::Log::Info("Data not loaded correctly");
        return false;
    }
    const ShopManager& shop = ShopManager::Instance();
    // Affording either currency is enough, and an item still at level 0 counts as buyable whatever
    // the balance.
    return shop.CanBuyModifierWithDiamonds(*item) == CanBuyResult::Ok ||
           shop.CanBuyModifierWithCoins(*item) == CanBuyResult::Ok || entry->currentLevel == 0;
}

bool PowerupStorePopup::CheckCoolDownTimeHasPassed() {
    if (!GameDataManager::HasInstance() || !GameDataManager::Instance().LoadedPathData)
        return false;
    // A reference, so the reset further down changes the stored moment itself and not a copy.
    engine::DateTime& moment =
        GameDataManager::Instance().PathExtraData().LastShowNotificationResetDate;
    const engine::Culture& culture = engine::Culture::Current();
    engine::Log::Info(StringExtentions::SetColor("Saved Date: " + culture.FormatLongDate(moment),
                                                 Colors::fuchsia));
    // MinValue stands for no cool-down running.
    if (moment == engine::DateTime::MinValue) return true;
    const double hours = (engine::DateTime::Now() - moment).TotalHours();
    engine::Log::Info("Hours: " + std::to_string(hours));
    // With the default 24 hours, 30 elapsed hours end the cool-down and 5 do not. A negative
    // count, when the clock was set back, also ends it, since the wait could otherwise last far
    // longer than intended.
    if (hours >= waitingTimeInHours || hours < 0) {
        const engine::DateTime old = moment;
        moment = engine::DateTime::MinValue;
        engine::Log::Info("New Date: " + culture.FormatLongDate(old));
        return true;
    }
    return false;
}

void PowerupStorePopup::CheckIfShouldShowNotification() {
    canBuySaveUpgrade = CheckCanBuyItem(referencedPowerUpSOSave.get());
    canBuyMiracleUpgrade = CheckCanBuyItem(referencedPowerUpSOMiracle.get());
    coolDownPassed = CheckCoolDownTimeHasPassed();
    showNotification = (canBuySaveUpgrade || canBuyMiracleUpgrade) && coolDownPassed;
    // Posted last, so observers reading showNotification get the new value.
    Misc::NotificationCenter::Instance().PostNotification(
        this, Save::NotificationKeys::UpdateUpgradeNotification);
}

void PowerupStorePopup::SetCoolDownTime() {
    if (GameDataManager::HasInstance() && GameDataManager::Instance().LoadedPathData) {
        engine::DateTime& moment =
            GameDataManager::Instance().PathExtraData().LastShowNotificationResetDate;
        // Set only when no cool-down is running, so further presses do not extend it: presses at
        // 10:00 and 15:00 still let it end at 10:00 the next day.
        if (moment == engine::DateTime::MinValue) moment = engine::DateTime::Now();
    }
    CheckIfShouldShowNotification();
}
