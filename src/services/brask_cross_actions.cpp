/*
 * Fetches the cross-promotion game list over HTTP and hands the result to CrossPromotionState,
 * which other code reads. Awake starts a download when there is no list and none is on its way,
 * while GetGames starts one without those checks. ShowCrossPromo works apart from the download.
 */
#include "services/brask_cross_actions.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/net/http_request.hpp"
#include "services/analytics_manager.hpp"
#include "services/cross_promotion_state.hpp"

ENGINE_METHODS(BraskCrossActions, ENGINE_M(GetGames), ENGINE_M(ShowCrossPromo), ENGINE_M(Refresh))

using Tarnwick::CrossPromotion::CrossPromotionState;

namespace {
// The list is text of a few kilobytes; anything near this is not a list.
constexpr std::size_t kMaxListBytes = 256 * 1024;
}  // namespace

// The first object to wake keeps the instance reference; a later one leaves it alone.
void BraskCrossActions::Awake() {
    if (!instance) instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (!CrossPromotionState::games() && downloadOnEnable && !CrossPromotionState::downloading())
        GetGames();
}

void BraskCrossActions::GetGames() {
    StartCoroutine(Download());
}

engine::Task BraskCrossActions::Download() {
    // Raised before the wait so that another object's Awake does not start a second download, and
    // lowered after it on success and failure alike.
    CrossPromotionState::SetDownloading(true);
    engine::HttpLimits limits = engine::HttpLimits::Defaults();
    limits.maxBytes = kMaxListBytes;
    auto request = engine::HttpRequest::Get(CrossPromotionState::URL(), limits);
    co_await std::shared_ptr<engine::AsyncOperation>(request);
    CrossPromotionState::SetDownloading(false);
    if (request->failed()) {
        CrossPromotionState::FailedCall(request->error());
    } else {
        CrossPromotionState::SuccesfullCall(request->text());
    }
}

void BraskCrossActions::ShowCrossPromo() {
    if (engine::GameObject* banners = crossPromoBanners.get()) banners->SetActive(true);
    CustomAnaliticsEvents::ShowBannersPromo();
}
