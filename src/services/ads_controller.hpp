#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

// Rewarded videos. No video network is wired in yet: every request answers that no video was
// shown, and the requester shows its own answer (most show the "NoConnection" screen).
class AdsController : public engine::Behaviour {
public:
    enum class AdType { HappyMonkey, LootBox, DuplicateLootBox, DuplicateOfflineCoins, Roulette };

    static inline engine::Ref<AdsController> instance;

    // Whether a video started; false with no other effect while none can be shown.
    bool ShowRewardedVideo(AdType type);

    void Awake() override { instance = this; }
};
