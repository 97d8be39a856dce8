/*
 * Picks games for the banners, points each banner's link at the chosen game's store page and
 * downloads its picture. A pass runs from OnEnable with the cached list and again after a
 * successful download, with new random draws each time. The names that Show keeps are what a later
 * click reports.
 */
#include "services/brask_cross_promo.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/image.hpp"
#include "services/analytics_manager.hpp"
#include "services/cross_promotion_state.hpp"
#include "services/go_to_web.hpp"
#include "services/web_picture.hpp"

ENGINE_METHODS(BraskCrossPromo, ENGINE_M(ClickBannerPromo))

using Tarnwick::CrossPromotion::BraskGame;
using Tarnwick::CrossPromotion::CrossPromotionState;
using Tarnwick::CrossPromotion::WebPicture;

namespace {
// Prefers an image on the banner itself and searches the children only when it has none.
engine::Image* ImageOf(engine::GameObject* banner) {
    if (!banner) return nullptr;
    if (auto* image = banner->GetComponent<engine::Image>()) return image;
    return banner->GetComponentInChildren<engine::Image>(true);
}
}  // namespace

void BraskCrossPromo::Awake() {
    success_ = CrossPromotionState::SuccessGamesEvent().Subscribe(
        *this, [this](const std::vector<BraskGame>& games) { HandleGames(&games); });
}

void BraskCrossPromo::OnEnable() {
    if (gameName.empty()) engine::Log::Error("BraskCrossPromo: this game's name is not set");
    HandleGames(CrossPromotionState::games());
}

void BraskCrossPromo::HandleGames(const std::vector<BraskGame>* games) {
    if (!games) return;
    // With two games where this one is index 0, banner 0 gets index 1 and the other two get -1.
    shownIndex = Choose(*games, gameName, [](int n) { return engine::Random::Range(0, n); });
    for (int k = 0; k < kBanners; ++k) {
        engine::GameObject* banner = banners[static_cast<std::size_t>(k)].get();
        const int index = shownIndex[static_cast<std::size_t>(k)];
        if (banner && banner->activeSelf() != (index >= 0)) banner->SetActive(index >= 0);
        // A banner without a game also loses its name, so that a click cannot report the game it
        // showed earlier.
        if (index < 0) {
            gameNames[static_cast<std::size_t>(k)].clear();
            continue;
        }
        Show(k, (*games)[static_cast<std::size_t>(index)]);
    }
}

void BraskCrossPromo::Show(int k, const BraskGame& game) {
    engine::GameObject* banner = banners[static_cast<std::size_t>(k)].get();
    if (banner) {
        if (auto* web = banner->GetComponent<GoToWeb>()) web->SetWebLink(game.StoreLink());
    }
    gameNames[static_cast<std::size_t>(k)] = game.name;
    // The picture is fetched only while this object is active in the hierarchy; link and name are
    // set either way, and OnEnable makes another pass later.
    if (gameObject().activeInHierarchy()) StartCoroutine(DownloadRoutine(k, game.crossPromo));
}

// The address is taken by value because the coroutine outlives the call: the game list may be
// replaced while the download runs.
engine::Task BraskCrossPromo::DownloadRoutine(int k, std::string url) {
    WebPicture picture;
    co_await WebPicture::Download(url, &picture);
    if (!picture) co_return;
    if (engine::Image* image = ImageOf(banners[static_cast<std::size_t>(k)].get())) {
        image->SetSprite(picture.sprite());
        image->SetEnabled(true);
    }
}

void BraskCrossPromo::ClickBannerPromo(int value) {
    if (value < 0 || value >= kBanners) return;
    CustomAnaliticsEvents::ClickBannerPromo(gameNames[static_cast<std::size_t>(value)]);
}
