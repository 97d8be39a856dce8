#include "foundation/time_counter_manager.hpp"

#include <algorithm>

#include "engine/sys/date_time.hpp"
#include "foundation/game_data_manager.hpp"

ENGINE_METHODS(TimeCounterManager, ENGINE_M(CountGalaxyTime))

void TimeCounterManager::Awake() {
    instance = this;
    loading_ =
        GameDataManager::OnFinishLoadingDataEvent.Subscribe(*this, [this] { OnLoadingData(); });
}

void TimeCounterManager::OnLoadingData() {
    galaxyOfflineTime = 0;
    StopCoroutine("CountGalaxyTime");
    StartCoroutine("CountGalaxyTime");
}

engine::Task TimeCounterManager::CountGalaxyTime() {
    for (;;) {
        co_await engine::WaitForSeconds(1);
        ++galaxyOfflineTime;
    }
}

void TimeCounterManager::SaveDate() {
    GameDataManager::Instance().PathData()->ExitPathTime = engine::DateTime::Now();
}

float TimeCounterManager::GetSecondsOffline() {
    GameDataManager& hub = GameDataManager::Instance();
    double seconds = 0;
    if (hub.LoadedPathData) {
        // The stored exit time is a local wall-clock reading; read with the zone's rules of its
        // moment, the difference is the real time away even across a daylight-saving change.
        const engine::DateTime exit = hub.PathData()->ExitPathTime;
        seconds = (engine::DateTime::UtcNow() - exit.ToUniversalTime()).TotalSeconds();
    }
    totalOffline = std::max(seconds, 0.0);
    return static_cast<float>(totalOffline);
}
