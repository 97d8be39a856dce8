/*
 * Answers login and save requests without a service behind them, so that callers need no special
 * case.
 */
#include "services/game_centers_manager.hpp"

#include "engine/core/log.hpp"

ENGINE_METHODS(GameCentersManager, ENGINE_M(LogInToPlatform), ENGINE_M(SaveToCloud),
               ENGINE_M(LoadFromCloud), ENGINE_M(CloudSaveRoutine))

void GameCentersManager::LogInToPlatform() {
    engine::Log::Info("GameCentersManager: no game service on this platform, not logged in");
}

void GameCentersManager::SaveToCloud() {
    // Started by name, so the string must match the method list above.
    StartCoroutine("CloudSaveRoutine");
}

engine::Task GameCentersManager::CloudSaveRoutine() {
    co_await engine::WaitForEndOfFrame();
}
