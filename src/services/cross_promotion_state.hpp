#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/sys/date_time.hpp"
#include "services/brask_game.hpp"

namespace Tarnwick::CrossPromotion {

using CrossPromotionSuccessEvent = engine::Event<const std::vector<BraskGame>&>;
using CrossPromotionFailedEvent = engine::Event<const std::string&>;

// The maker's game list: downloaded from the web service, kept as text with its download time in
// the key-value store, and fresh for one day. The state in memory belongs to the current world.
class CrossPromotionState {
public:
    static constexpr std::string_view DATE_FORMAT = "yyyy-MM-dd HH:mm";
    static constexpr std::string_view LAST_UPDATED_KEY = "BRASK_CROSS_PROMOTION_LAST_UPDATED";
    static constexpr std::string_view JSON_STRING_KEY = "BRASK_CROSS_PROMOTION_JSON_STRING";
    static constexpr std::string_view kPath = "/api/game/";

    // The list's address; empty when no service is configured.
    static std::string URL();

    // The local time of the last successful download, read back to the minute.
    static std::optional<engine::DateTime> lastUpdated();
    static void SetLastUpdated(std::optional<engine::DateTime> value);

    // The list while it is fresh (at most one day old), else null.
    static const std::vector<BraskGame>* games();

    static void SuccesfullCall(const std::string& response);
    static void FailedCall(const std::string& error);

    static CrossPromotionSuccessEvent& SuccessGamesEvent();
    static CrossPromotionFailedEvent& FailedGameEvent();

    // One download at a time for the whole game.
    static bool downloading();
    static void SetDownloading(bool value);
};

}  // namespace Tarnwick::CrossPromotion
