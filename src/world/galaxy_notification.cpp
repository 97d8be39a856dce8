/*
 * Lights a badge when the piggy bank of a galaxy other than the current one has had time to fill.
 * Each finished load hides the badge and restarts a coroutine, which collects the other galaxies'
 * durations and then compares them once a second with the time passed. Seconds spent offline count
 * only until the next load.
 */
#include "world/galaxy_notification.hpp"

#include "foundation/game_data_manager.hpp"
#include "foundation/time_counter_manager.hpp"

ENGINE_METHODS(GalaxyNotification, ENGINE_M(CheckForPiggyBankTime))

namespace {
// Must match the method's name, as the coroutine is started and stopped by this string.
constexpr const char* kCheckTask = "CheckForPiggyBankTime";
}  // namespace

void GalaxyNotification::Awake() {
    loaded_ =
        GameDataManager::OnFinishLoadingDataEvent.Subscribe(*this, [this] { OnLoadingData(); });
}

void GalaxyNotification::Start() {
    if (!notificationImage) notificationImage = GetComponent<engine::Image>();
    ShowBadge(false);
}

void GalaxyNotification::ShowBadge(bool on) {
    // The image, not its object: the check runs on the badge's own object.
    if (engine::Image* image = notificationImage.get()) image->SetEnabled(on);
}

void GalaxyNotification::OnLoadingData() {
    // The coroutine sets hasInitData once it has read the offline seconds, so the first load keeps
    // them and later loads start from zero.
    if (hasInitData) offlineTime = 0;
    ShowBadge(false);
    if (auto path = GameDataManager::Instance().PathData()) currentPathData = path->PathIndex;
    // Stopping first keeps a check from the previous load from lighting the badge with that load's
    // durations.
    StopCoroutine(kCheckTask);
    StartCoroutine(kCheckTask);
}

engine::Task GalaxyNotification::CheckForPiggyBankTime() {
    GameDataManager& hub = GameDataManager::Instance();
    if (!hasInitData) {
        if (TimeCounterManager* clock = TimeCounterManager::instance.get())
            offlineTime = clock->GetSecondsOffline();
        hasInitData = true;
    }
    std::vector<int> durations;
    for (std::size_t i = 0; i < hub.pathsData.size(); ++i) {
        if (static_cast<int>(i) == hub.CurrentPathIndex) continue;
        const auto& path = hub.pathsData[i];
        // A galaxy never entered has no piggy bank yet: nothing of it can be full.
        if (!path || !path->PathUnlocked || path->ShopData().PowerUpItems.empty() ||
            !path->ShopData().PowerUpItems.front())
            continue;
        durations.push_back(path->ShopData().PowerUpItems.front()->currentDuration);
    }
    // With no other galaxy's bank to watch, the check ends and the badge stays hidden until the
    // next load.
    if (durations.empty()) co_return;
    while (true) {
        co_await engine::WaitForSeconds{1};
        const TimeCounterManager* clock = TimeCounterManager::instance.get();
        const float elapsed =
            static_cast<float>(clock ? clock->GalaxyOfflineTime() : 0) + offlineTime;
        for (int d : durations) {
            // The shortest duration decides: with banks of 600 and 3600 seconds and 500 seconds
            // offline, the badge lights when the galaxy clock reaches 100.
            if (elapsed >= static_cast<float>(d)) {
                ShowBadge(true);
                co_return;
            }
        }
    }
}
