/*
 * Keeps a repeating cycle of three chests, with a countdown that decides when the current one can
 * be claimed. Loading restores the index for the galaxy and takes the time spent offline off the
 * wait; after that a coroutine counts down second by second. Both claim methods mark the loot as a
 * treasure chest, and the popup, once it has drawn the reward, calls UpdateLootboxChestIndex to
 * move to the next chest and restart the timer. The remaining time lives in the loaded PathData,
 * while canReclaimLootBox and two events tell the UI what to show.
 */
#include "economy/loot_box_manager.hpp"

#include <algorithm>

#include "economy/flying_monkey_pop_up.hpp"
#include "effects/effect_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/sys/date_time.hpp"
#include "foundation/data_assets/galaxy_item_so.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save_manager.hpp"
#include "foundation/time_counter_manager.hpp"
#include "services/ads_controller.hpp"
#include "services/local_notifications_manager.hpp"
#include "ui/info_pop_up.hpp"
#include "world/galaxy_popup_manager.hpp"
#include "world/game_manager.hpp"

ENGINE_METHODS(LootBoxManager, ENGINE_M(OnFinishLoadingData), ENGINE_M(OnResumeGame),
               ENGINE_M(OnStartGalaxyChange), ENGINE_M(ReclaimLootBoxByTime),
               ENGINE_M(ReclaimLootBoxWithDiamonds), ENGINE_M(CountDownTimeCoroutine))

namespace {
// Index of the last of the three chests, after which the cycle wraps to 0. The popup and the chest
// window hold the same bound as a literal 2, so a change here must be made there too.
constexpr int kLastChest = 2;
}

void LootBoxManager::Awake() {
    instance = this;
    // Supplies the default chest list when none was assigned, so that Chest has waits and sprites
    // to return.
    if (!lootboxChestSO) lootboxChestSO = std::make_shared<const LootboxSO>(LootboxSO::Default());
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::OnResumeGame);
    center.AddObserver(this, Save::NotificationKeys::OnStartGalaxyChange);
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
}

// Null until a path is loaded, so callers test the result before use.
PathData* LootBoxManager::Path() const {
    GameDataManager& hub = GameDataManager::Instance();
    return hub.LoadedPathData ? hub.PathData().get() : nullptr;
}

float LootBoxManager::RemainingTime() const {
    const PathData* p = Path();
    return p ? p->LootBoxRemainingTime : 0.f;
}

const LootboxReward* LootBoxManager::Chest(int index) const {
    if (!lootboxChestSO || lootboxChestSO->lootboxRewards.empty()) return nullptr;
    const int last = static_cast<int>(lootboxChestSO->lootboxRewards.size()) - 1;
    return &lootboxChestSO->lootboxRewards[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// With 900 s left of a 3600 s wait this gives 0.25. A wait of 0 returns early, which avoids
// dividing by zero, and the clamp covers a saved time longer than the current chest's wait.
float LootBoxManager::RemainingShare() const {
    const LootboxReward* chest = Chest(currentLootboxChestIndex);
    if (!chest || chest->timeToReclaim <= 0) return 0;
    return std::clamp(RemainingTime() / static_cast<float>(chest->timeToReclaim), 0.f, 1.f);
}

void LootBoxManager::OnFinishLoadingData() {
    loot = LootboxReward{};
    GameDataManager& hub = GameDataManager::Instance();
    // The galaxy's name has to be known first, because the chest index below is loaded under it.
    if (GalaxyPopupManager::HasInstance()) {
        const auto& galaxies = GalaxyPopupManager::Instance().GalaxyDictionary;
        if (auto it = galaxies.find(hub.CurrentPathIndex); it != galaxies.end() && it->second)
            currentGalaxyName = it->second->galaxy_key;
    }
    offlineTime =
        TimeCounterManager::instance ? TimeCounterManager::instance->GetSecondsOffline() : 0.f;
    auto& save = Misc::SaveManager::Instance();
    // A damaged or foreign save may hold any number: keep to the three chests.
    currentLootboxChestIndex =
        std::clamp(save.LoadLootboxChestIndex(currentGalaxyName), 0, kLastChest);
    // The date check runs before the remaining time is read, since a restart of the cycle sets
    // that time to 0. The first run has no date to compare and just stores the present one.
    if (save.HasLootboxChestSave())
        CheckDates();
    else
        save.SaveLootboxChestDate(engine::DateTime::Now());
    PathData* path = Path();
    if (!path) return;
    // With 600 s left, 200 s offline leaves 400 s and the countdown goes on, while 900 s offline
    // makes the chest ready. An exact match also takes this branch, and the coroutine then
    // finishes on its first test.
    if (path->LootBoxRemainingTime - offlineTime >= 0) {
        canReclaimLootBox = false;
        path->LootBoxRemainingTime -= offlineTime;
        StopCoroutine("CountDownTimeCoroutine");
        StartCoroutine("CountDownTimeCoroutine");
    } else {
        canReclaimLootBox = true;
        path->LootBoxRemainingTime = 0;
    }
}

void LootBoxManager::CheckDates() {
    auto& save = Misc::SaveManager::Instance();
    const engine::TimeSpan since = engine::DateTime::Now() - save.LoadLootboxChestDate();
    // Measures a full 24 hours from the stored date, not a change of calendar day: 23 hours is too
    // early even past midnight. A clock set back gives a negative span and no restart.
    if (since.TotalDays() >= 1.0) ResetLootboxChests();
}

void LootBoxManager::ResetLootboxChests() {
    currentLootboxChestIndex = 0;
    Misc::SaveManager::Instance().SaveLootboxChestIndex(0, currentGalaxyName);
    if (PathData* path = Path()) path->LootBoxRemainingTime = 0;
    StopCoroutine("CountDownTimeCoroutine");
    canReclaimLootBox = true;
    Misc::SaveManager::Instance().SaveLootboxChestDate(engine::DateTime::Now());
    // Raised last, so that listeners read the first chest as current and already claimable.
    LootboxChestClaimed.Raise();
}

engine::Task LootBoxManager::CountDownTimeCoroutine() {
    for (;;) {
        PathData* path = Path();
        if (!path) co_return;
        if (path->LootBoxRemainingTime <= 0) break;
        co_await engine::WaitForSeconds{1};
        // The path is fetched again after the wait, because it may have been unloaded or replaced
        // during that second.
        if ((path = Path()) == nullptr) co_return;
        path->LootBoxRemainingTime -= 1;
    }
    // Whole seconds are subtracted, so a fractional rest can end below zero: 0.4 becomes -0.6 and
    // is set to 0 here.
    if (PathData* path = Path()) path->LootBoxRemainingTime = 0;
    canReclaimLootBox = true;
    LootboxChestTimeFinished.Raise();
}

void LootBoxManager::OnResumeGame() {
    // The countdown stops before the time away is taken off in one step, and stopping it also
    // prevents two coroutines from each subtracting a second. With 300 s left, 120 s away leaves
    // 180 s.
    StopCoroutine("CountDownTimeCoroutine");
    if (!TimeCounterManager::instance) return;
    const float away = TimeCounterManager::instance->GetSecondsOffline();
    PathData* path = Path();
    if (!path) return;
    if (path->LootBoxRemainingTime - away < 0) {
        canReclaimLootBox = true;
        path->LootBoxRemainingTime = 0;
        LootboxChestTimeFinished.Raise();
    } else {
        canReclaimLootBox = false;
        path->LootBoxRemainingTime -= away;
        StartCoroutine("CountDownTimeCoroutine");
    }
}

void LootBoxManager::OnStartGalaxyChange() {
    StopCoroutine("CountDownTimeCoroutine");
}

void LootBoxManager::ReclaimLootBoxByTime() {
    loot.lootboxType = LootboxType::TreasureChest;
    AdsController* ads = adsController.get();
    if (!ads) ads = AdsController::instance.get();
    if (ads && ads->LootBoxAd())
        EffectController::Instance().playBuyPowerUp();
    else
        InfoPopUp::OpenInfoPopUp(InfoPopUp::kNoConnection);
}

void LootBoxManager::ReclaimLootBoxWithDiamonds() {
    GameManager& game = GameManager::Instance();
    if (game.currentDiamonds() < kDiamondsPrice) {
        EffectController::Instance().playProhibedStore();
        return;
    }
    // Set before the popup opens, because its draw reads the type to choose the reward and to
    // decide whether the cycle advances.
    loot.lootboxType = LootboxType::TreasureChest;
    game.UpdateDiamonds(-kDiamondsPrice);
    EffectController::Instance().playBuyPowerUp();
    if (FlyingMonkeyPopUp* popup = FlyingMonkeyPopUp::Instance.get())
        popup->ShowLootBoxReward();
    else
        engine::Log::Warning("Chest claimed: no reward popup to show it");
}

void LootBoxManager::UpdateLootboxChestIndex() {
    // The claimed chest's type name is kept before the index changes, as the popup reports it
    // later when it closes.
    if (const LootboxReward* claimed = Chest(currentLootboxChestIndex))
        currentLootboxType = LootboxTypeName(claimed->lootboxType);
    sawLootboxAd = false;
    // Steps 0, 1, 2 and back to 0; a negative index also returns to 0.
    currentLootboxChestIndex =
        currentLootboxChestIndex >= kLastChest ? 0 : std::max(0, currentLootboxChestIndex + 1);
    Misc::SaveManager::Instance().SaveLootboxChestIndex(currentLootboxChestIndex,
                                                        currentGalaxyName);
    StopCoroutine("CountDownTimeCoroutine");
    canReclaimLootBox = false;
    engine::Log::Info("LootBoxRewardTime");
    const LootboxReward* next = Chest(currentLootboxChestIndex);
    // A wait of 0 needs no special case: the countdown finds no time left and marks the chest
    // ready.
    const int wait = next ? next->timeToReclaim : 0;
    if (PathData* path = Path()) path->LootBoxRemainingTime = static_cast<float>(wait);
    StartCoroutine("CountDownTimeCoroutine");
    if (LocalNotificationsManager* reminders = LocalNotificationsManager::instance.get())
        reminders->LootboxNotification(wait);
    LootboxChestClaimed.Raise();
}
