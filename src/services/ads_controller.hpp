#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/platform/ad_network.hpp"

namespace engine {
class Button;
}
class PowerUpItemSO;

// The game's one front to the ad network: rewarded videos for the reward features, each paid
// once, with the game clock held while one plays; and the offerwall's diamonds.
class AdsController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AdsController, engine::Behaviour)
public:
    enum class AdType : std::int32_t {
        None = 0,
        HappyMonkey = 1,
        FlyingMonkey = 2,
        LootBox = 3,
        DuplicateMoney = 4,
        DuplicateLootBox = 5,
        SpinRoulette = 6,
    };

    static inline engine::Ref<AdsController> instance;

    // The scene's ads switch; off, no video is ever shown.
    bool adsOn = true;
    std::shared_ptr<const PowerUpItemSO> happyMonkeyPowerUpSO;
    engine::Ref<engine::Button> offerwall;
    bool hasGivenReward = false;
    AdType currentAd = AdType::None;

    bool canShowAds() const { return adsOn; }

    // The one road to a video: false with no other effect when ads are off or none is ready.
    bool ShowRewardedVideo(AdType adtype);
    bool HappyMonkeyAd();
    bool LootBoxAd();
    bool DuplicateLootBoxAd();
    void ShowAdToDuplicateMoney();
    bool SpinRouletteAd();
    bool IsRewardAvailable();
    void OnClickOfferwallButton();
    void ShowOfferwall();
    void GetDiamondsReward();

    // The offerwall's credit as a count: a whole number of at least 1 that fits 32 bits, or 0.
    static int ParseCredits(const engine::AdCredit& credit);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task Initialize();
    engine::Task ShowSuccesfullPopUp();
    void Subscribe(engine::AdNetwork& network);
    void ManageAdReward();
    void OnRewarded();
    void OnCredited(const engine::AdCredit& credit);

    std::vector<engine::Connection> connections_;
};
