/*
 * Caches the game list in memory and in the key-value store and decides when it is too old to use.
 * Readers go through games(), which checks the age first and parses the stored text only when
 * memory holds no list. A downloaded reply enters through SuccesfullCall, which stores its text
 * and time and then raises the success event. The download flag is merely kept here; the code that
 * downloads has to set and clear it.
 */
#include "services/cross_promotion_state.hpp"

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/world.hpp"
#include "engine/sys/time_span.hpp"
#include "services/maker_service.hpp"

namespace Tarnwick::CrossPromotion {

namespace {

struct State : engine::WorldState {
    std::optional<engine::DateTime> lasUpdated;
    std::optional<std::vector<BraskGame>> games;
    CrossPromotionSuccessEvent success;
    CrossPromotionFailedEvent failed;
    bool downloading = false;
};

State& S() {
    return engine::World::Current().GetOrAddState<State>();
}

}  // namespace

std::string CrossPromotionState::URL() {
    return MakerService::Url(kPath);
}

std::optional<engine::DateTime> CrossPromotionState::lastUpdated() {
    State& s = S();
    // The store is consulted only while memory holds no time.
    if (!s.lasUpdated && engine::Prefs::HasKey(LAST_UPDATED_KEY)) {
        s.lasUpdated =
            engine::DateTime::ParseExact(engine::Prefs::GetString(LAST_UPDATED_KEY), DATE_FORMAT);
    }
    return s.lasUpdated;
}

void CrossPromotionState::SetLastUpdated(std::optional<engine::DateTime> value) {
    S().lasUpdated = value;
    if (value) engine::Prefs::SetString(LAST_UPDATED_KEY, value->ToString(DATE_FORMAT));
}

// The pointer leads into the world's state, and SuccesfullCall replaces that list, so use it at
// once and do not keep it.
const std::vector<BraskGame>* CrossPromotionState::games() {
    const std::optional<engine::DateTime> updated = lastUpdated();
    if (!updated) return nullptr;
    // An age of exactly one day still counts as fresh. The stored time has no seconds: a list from
    // 10:00:40 is read back as 10:00 and then expires 40 seconds sooner.
    if (engine::DateTime::Now() - *updated > engine::TimeSpan::FromDays(1)) return nullptr;
    State& s = S();
    if (!s.games && engine::Prefs::HasKey(JSON_STRING_KEY)) {
        if (std::optional<BraskGames> parsed =
                BraskGames::Parse(engine::Prefs::GetString(JSON_STRING_KEY)))
            s.games = std::move(parsed->games);
    }
    return s.games ? &*s.games : nullptr;
}

void CrossPromotionState::SuccesfullCall(const std::string& response) {
    engine::Log::Info("Cross promotion list received (" + std::to_string(response.size()) +
                      " bytes)");
    // A reply that is not JSON would replace a good list with one that never reads: it is
    // handled as a failed download, and nothing is stored.
    std::optional<BraskGames> parsed = BraskGames::Parse(response);
    if (!parsed) {
        FailedCall("the game list reply is not a JSON object");
        return;
    }
    engine::Prefs::SetString(JSON_STRING_KEY, response);
    SetLastUpdated(engine::DateTime::Now());
    if (!parsed->games) return;
    S().games = std::move(parsed->games);
    // games() repeats the freshness check, so the new time must be set before this line; with an
    // old or missing time it would return null and no event would be raised.
    if (const std::vector<BraskGame>* fresh = games()) S().success.Raise(*fresh);
}

void CrossPromotionState::FailedCall(const std::string& error) {
    engine::Log::Warning("Cross promotion list: " + error);
    S().failed.Raise(error);
}

CrossPromotionSuccessEvent& CrossPromotionState::SuccessGamesEvent() {
    return S().success;
}

CrossPromotionFailedEvent& CrossPromotionState::FailedGameEvent() {
    return S().failed;
}

bool CrossPromotionState::downloading() {
    return S().downloading;
}

void CrossPromotionState::SetDownloading(bool value) {
    S().downloading = value;
}

}  // namespace Tarnwick::CrossPromotion
