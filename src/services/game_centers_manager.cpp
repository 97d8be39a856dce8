#include "services/game_centers_manager.hpp"

#include "engine/core/log.hpp"

ENGINE_METHODS(GameCentersManager, ENGINE_M(LogInToPlatform))

void GameCentersManager::LogInToPlatform() {
    engine::Log::Info("GameCentersManager: no game service on this platform, not logged in");
}
