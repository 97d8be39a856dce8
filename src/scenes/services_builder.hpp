#pragma once

namespace game::scenes {

// The splash scene's cross-promotion interstitial and the download of the maker's game list.
void BuildCrossInterstitial();

// The game scene's services: the cross-promotion banners with the promo-code field and the share
// buttons in one panel behind a head-up button, screenshot sharing and photo posts.
void BuildServices();

}  // namespace game::scenes
