#include "services/ads_controller.hpp"

#include "engine/core/log.hpp"

bool AdsController::ShowRewardedVideo(AdType type) {
    engine::Log::Info("Rewarded video " + std::to_string(static_cast<int>(type)) +
                      ": no video available");
    return false;
}
