/*
 * Runs the refill timer for a galaxy's bonus uses, in play and while the player is away. Loading
 * finds the galaxy's name, reads its saved uses and subtracts the offline seconds; resuming
 * subtracts them again without reloading the uses. Either path ends in an immediate refill or a
 * coroutine that counts down once a second. The remaining time lives in the loaded galaxy's path
 * data, while the uses are held here and saved under the galaxy's name.
 */
#include "economy/bonus_coins_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "foundation/data_assets/galaxy_item_so.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save_manager.hpp"
#include "foundation/time_counter_manager.hpp"
#include "services/ads_controller.hpp"
#include "ui/info_pop_up.hpp"
#include "world/galaxy_popup_manager.hpp"

ENGINE_METHODS(BonusCoinsManager, ENGINE_M(OnResumeGame), ENGINE_M(OnStartGalaxyChange),
               ENGINE_M(OnFinishLoadingData), ENGINE_M(ReclaimBonusCoinsByTime),
               ENGINE_M(CountDownTimeCoroutine))

namespace {
PathData* LoadedPath() {
    if (!GameDataManager::HasInstance() || !GameDataManager::Instance().LoadedPathData)
        return nullptr;
    return GameDataManager::Instance().PathData().get();
}
}  // namespace

void BonusCoinsManager::Awake() {
    instance = this;
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::OnResumeGame);
    center.AddObserver(this, Save::NotificationKeys::OnStartGalaxyChange);
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
}

float BonusCoinsManager::RemainingTime() const {
    const PathData* path = LoadedPath();
    return path ? path->BonusCoinsRemainingTime : 0;
}

float BonusCoinsManager::RemainingShare() const {
    // Written as a negated comparison so that a NaN duration gives 0 too, and the division below
    // has a positive divisor.
    if (!(timeForBonus > 0)) return 0;
    return std::clamp(RemainingTime() / timeForBonus, 0.0f, 1.0f);
}

// Asks for the rewarded video and grants nothing itself; the pop-up covers both a missing
// controller and a video that could not be shown.
void BonusCoinsManager::ReclaimBonusCoinsByTime() {
    AdsController* ads = adsController.get();
    if (!ads) ads = AdsController::instance.get();
    if (!ads || !ads->ShowRewardedVideo(AdsController::AdType::HappyMonkey))
        InfoPopUp::OpenInfoPopUp(InfoPopUp::kNoConnection);
}

void BonusCoinsManager::ResetBonusTimer() {
    // A refill happens just when the uses have run out; with some left, the end of the timer
    // changes nothing and raises no event.
    if (currentRemainingUses > 0) return;
    currentRemainingUses = maxHappyMonkeyUses;
    Misc::SaveManager::Instance().SaveHappyMonkeyUses(currentRemainingUses, currentGalaxyName);
    HappyMonkeyActivated.Raise();
}

void BonusCoinsManager::ApplyTimeAway(float seconds) {
    PathData* path = LoadedPath();
    if (!path) return;
    // With 100 seconds left, 130 away refills at once, while 40 away leaves 60 and starts the
    // countdown. Exactly 100 away leaves 0, and the coroutine then skips its loop and refills.
    if (path->BonusCoinsRemainingTime - seconds < 0) {
        path->BonusCoinsRemainingTime = 0;
        ResetBonusTimer();
    } else {
        path->BonusCoinsRemainingTime -= seconds;
        StartCoroutine("CountDownTimeCoroutine");
    }
}

void BonusCoinsManager::OnFinishLoadingData() {
    GameDataManager& hub = GameDataManager::Instance();
    if (GalaxyPopupManager::HasInstance()) {
        const auto& galaxies = GalaxyPopupManager::Instance().GalaxyDictionary;
        if (auto it = galaxies.find(hub.CurrentPathIndex); it != galaxies.end() && it->second)
            currentGalaxyName = it->second->galaxy_key;
    }
    offlineTime =
        TimeCounterManager::instance ? TimeCounterManager::instance->GetSecondsOffline() : 0.f;
    // The name must be settled before this lookup, and the uses loaded before ApplyTimeAway,
    // because ResetBonusTimer decides by them.
    currentRemainingUses = Misc::SaveManager::Instance().LoadHappyMonkeyUses(currentGalaxyName);
    // Stopping the old countdown first keeps two from running together and draining the timer
    // twice as fast.
    StopCoroutine("CountDownTimeCoroutine");
    ApplyTimeAway(offlineTime);
}

void BonusCoinsManager::OnResumeGame() {
    StopCoroutine("CountDownTimeCoroutine");
    if (!TimeCounterManager::instance) return;
    ApplyTimeAway(TimeCounterManager::instance->GetSecondsOffline());
}

void BonusCoinsManager::OnStartGalaxyChange() {
    StopCoroutine("CountDownTimeCoroutine");
}

engine::Task BonusCoinsManager::CountDownTimeCoroutine() {
    while (RemainingTime() > 0) {
        co_await engine::WaitForSeconds{1};
        // The path is looked up again after each wait, since the loaded data may have changed or
        // gone meanwhile.
        if (PathData* path = LoadedPath()) path->BonusCoinsRemainingTime -= 1;
    }
    ResetBonusTimer();
    // Whole-second steps can overshoot: 0.4 left becomes -0.6, which is set back to 0 here.
    if (PathData* path = LoadedPath()) path->BonusCoinsRemainingTime = 0;
}
