/*
 * Connects the game to the ad network: it shows rewarded videos, grants what they earn and handles
 * offerwall credits. A video request records its type in currentAd, and the network's later reward
 * event uses that type to choose the reward. Offerwall credits take a longer path: they are
 * checked, kept in the preferences and paid out as diamonds by a separate call. Awake publishes
 * the instance and starts the coroutine that initialises the network and subscribes to its events.
 */
#include "services/ads_controller.hpp"

#include <charconv>
#include <cstdint>
#include <limits>

#include "economy/flying_monkey_pop_up.hpp"
#include "economy/loot_box_manager.hpp"
#include "economy/shop_manager.hpp"
#include "economy/the_safe_pop_up.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/ui/button.hpp"
#include "foundation/data_assets/power_up_item_so.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save_manager.hpp"
#include "ui/info_pop_up.hpp"
#include "world/game_manager.hpp"

ENGINE_METHODS(AdsController, ENGINE_M(HappyMonkeyAd), ENGINE_M(ShowAdToDuplicateMoney),
               ENGINE_M(OnClickOfferwallButton), ENGINE_M(ShowOfferwall),
               ENGINE_M(GetDiamondsReward))

namespace {
// Set to 1 when the offerwall is shown and back to 0 once a credit is accepted.
constexpr const char* kOfferwallView = "offerwallView";
// Diamonds credited but not yet collected; being a preference, they outlast the session.
constexpr const char* kTotalDiamondsRewarded = "totalDiamondsRewarded";
// The network's application keys, overridable in the settings.
constexpr const char* kAndroidKeySetting = "AdNetworkAppKeyAndroid";
constexpr const char* kAppKeySetting = "AdNetworkAppKey";
constexpr const char* kAndroidKey = "d3c05b92";
constexpr const char* kAppKey = "b6e19c07";
constexpr double kSuccessDelaySeconds = 2;

std::string AppKey() {
#if defined(__ANDROID__)
    return engine::Prefs::GetString(kAndroidKeySetting, kAndroidKey);
#else
    (void)kAndroidKeySetting;
    (void)kAndroidKey;
    return engine::Prefs::GetString(kAppKeySetting, kAppKey);
#endif
}
}  // namespace

void AdsController::Awake() {
    instance = this;
    // Stays off until the network reports that the offerwall is available.
    if (engine::Button* b = offerwall.get()) b->SetInteractable(false);
    StartCoroutine(Initialize());
}

void AdsController::OnDestroy() {
    connections_.clear();
}

engine::Task AdsController::Initialize() {
    co_await engine::WaitForNextFrame{};
    engine::AdNetwork& network = engine::AdNetwork::Current();
    network.SetClientSideCallbacks(true);
    const std::string key = AppKey();
    network.ValidateIntegration();
    network.Init(key, {"rewardedvideo", "offerwall"});
    // Subscribing comes before the credit request, so that its answer finds a listener.
    Subscribe(network);
    network.GetOfferwallCredits();
}

void AdsController::Subscribe(engine::AdNetwork& n) {
    // Drops earlier connections first, so a second call does not deliver each event twice.
    connections_.clear();
    auto add = [this](engine::Connection c) { connections_.push_back(std::move(c)); };
    // The game is paused while the video covers it and resumed when the video closes.
    add(n.RewardedVideoAdOpened.Subscribe(*this, [] { GameManager::Instance().PauseGame(true); }));
    add(n.RewardedVideoAdClosed.Subscribe(*this, [] { GameManager::Instance().PauseGame(false); }));
    add(n.RewardedVideoAvailabilityChanged.Subscribe(*this, [](bool available) {
        engine::Log::Info(std::string("Rewarded video available: ") +
                          (available ? "true" : "false"));
    }));
    add(n.RewardedVideoAdStarted.Subscribe(*this,
                                           [] { engine::Log::Info("Rewarded video started"); }));
    add(n.RewardedVideoAdEnded.Subscribe(*this, [] { engine::Log::Info("Rewarded video ended"); }));
    add(n.RewardedVideoAdRewarded.Subscribe(*this, [this] { OnRewarded(); }));
    add(n.RewardedVideoAdShowFailed.Subscribe(
        *this, [](const std::string& why) { engine::Log::Info("Rewarded video failed: " + why); }));
    // Credits may have been earned while the offerwall was open, so they are asked for again on
    // closing.
    add(n.OfferwallClosed.Subscribe(*this,
                                    [] { engine::AdNetwork::Current().GetOfferwallCredits(); }));
    add(n.OfferwallOpened.Subscribe(*this, [] { engine::Log::Info("Offerwall opened"); }));
    add(n.OfferwallShowFailed.Subscribe(
        *this, [](const std::string& why) { engine::Log::Info("Offerwall failed: " + why); }));
    add(n.OfferwallAdCredited.Subscribe(
        *this, [this](const engine::AdCredit& credit) { OnCredited(credit); }));
    add(n.GetOfferwallCreditsFailed.Subscribe(*this, [](const std::string& why) {
        engine::Log::Info("Offerwall credits failed: " + why);
    }));
    add(n.OfferwallAvailable.Subscribe(*this, [this](bool canShowOfferwall) {
        if (!canShowOfferwall) return;
        if (engine::Button* b = offerwall.get()) b->SetInteractable(true);
    }));
}

// ---- rewarded videos ----

bool AdsController::ShowRewardedVideo(AdType adtype) {
    // Returns true only when a video was requested. That is not yet a reward, which arrives
    // through OnRewarded.
    if (!canShowAds()) return false;
    engine::AdNetwork& network = engine::AdNetwork::Current();
    if (!network.IsRewardedVideoAvailable()) return false;
    // Both fields are set before the call, so a reward event finds the right type and a cleared
    // flag.
    currentAd = adtype;
    hasGivenReward = false;
    network.ShowRewardedVideo();
    return true;
}

bool AdsController::HappyMonkeyAd() {
    return ShowRewardedVideo(AdType::HappyMonkey);
}

bool AdsController::LootBoxAd() {
    return ShowRewardedVideo(AdType::LootBox);
}

bool AdsController::DuplicateLootBoxAd() {
    if (LootBoxManager* chests = LootBoxManager::instance.get()) chests->SetSawLootboxAd(true);
    return ShowRewardedVideo(AdType::DuplicateLootBox);
}

void AdsController::ShowAdToDuplicateMoney() {
    Misc::SaveManager::Instance().SavePiggyBankDuplicate();
    if (TheSafePopUp* safe = TheSafePopUp::instance.get()) safe->BlockDuplicateButton();
    ShowRewardedVideo(AdType::DuplicateMoney);
}

bool AdsController::SpinRouletteAd() {
    Misc::SaveManager::Instance().SaveRouletteSeenAD();
    return ShowRewardedVideo(AdType::SpinRoulette);
}

bool AdsController::IsRewardAvailable() {
    return engine::AdNetwork::Current().IsRewardedVideoAvailable();
}

void AdsController::OnRewarded() {
    // One reward per video: a repeated event for the same showing is ignored.
    if (hasGivenReward) return;
    ManageAdReward();
    hasGivenReward = true;
}

void AdsController::ManageAdReward() {
    switch (currentAd) {
        case AdType::HappyMonkey:
            if (happyMonkeyPowerUpSO) {
                // The shop is given a copy, so the shared asset is not the object passed on.
                const PowerUpItemSO copy = *happyMonkeyPowerUpSO;
                ShopManager::Instance().BuyModifier(copy, true);
            } else {
                engine::Log::Warning("Happy-monkey video: no power-up to grant");
            }
            break;
        case AdType::LootBox:
            if (FlyingMonkeyPopUp* popup = FlyingMonkeyPopUp::Instance.get())
                popup->ShowLootBoxReward();
            else
                engine::Log::Warning("Loot video: no reward popup to show it");
            break;
        case AdType::DuplicateLootBox:
            if (FlyingMonkeyPopUp* popup = FlyingMonkeyPopUp::Instance.get())
                popup->DuplicateReward();
            break;
        case AdType::DuplicateMoney:
            if (TheSafePopUp* safe = TheSafePopUp::instance.get()) safe->DuplicateOfflineCoins();
            break;
        case AdType::SpinRoulette:
            // The roulette is not called directly; whoever observes this notification opens it.
            Misc::NotificationCenter::Instance().PostNotification(
                this, Save::NotificationKeys::ShowRoulette);
            break;
        default:
            break;
    }
    // With the type cleared, another call would fall into the default case and grant nothing.
    currentAd = AdType::None;
}

// ---- offerwall ----

void AdsController::OnClickOfferwallButton() {
    InfoPopUp::OpenInfoPopUp(InfoPopUp::kOpenOfferwall);
}

void AdsController::ShowOfferwall() {
    // Marks that the player opened the offerwall; OnCredited ignores credits without this mark.
    engine::Prefs::SetInt(kOfferwallView, 1);
    engine::AdNetwork::Current().ShowOfferwall();
}

void AdsController::GetDiamondsReward() {
    // Pays the stored amount and then clears it, so a second call adds 0.
    GameManager::Instance().UpdateDiamonds(engine::Prefs::GetInt(kTotalDiamondsRewarded, 0));
    engine::Prefs::SetInt(kTotalDiamondsRewarded, 0);
}

// Accepts a whole positive number that fits in 32 bits, and returns 0 for anything else. "250"
// gives 250, while "250x", "-5", "0" and a missing entry give 0.
int AdsController::ParseCredits(const engine::AdCredit& credit) {
    const auto it = credit.find("credits");
    if (it == credit.end()) return 0;
    const std::string& s = it->second;
    std::int64_t value = 0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (ec != std::errc{} || ptr != end || s.empty()) return 0;
    // Parsing into 64 bits lets this test see values that are too large: "3000000000" is read
    // correctly and then refused, not wrapped.
    if (value < 1 || value > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<int>(value);
}

void AdsController::OnCredited(const engine::AdCredit& credit) {
    // For the log only: a missing entry is printed as "-".
    const auto text = [&](const char* k) {
        const auto it = credit.find(k);
        return it == credit.end() ? std::string("-") : it->second;
    };
    engine::Log::Info("Offerwall credits: " + text("credits") +
                      ", total credits: " + text("totalCredits"));
    const int credits = ParseCredits(credit);
    if (credits < 1 || engine::Prefs::GetInt(kOfferwallView, 0) != 1) return;
    engine::Prefs::SetInt(kTotalDiamondsRewarded, credits);
    // Clearing the mark means that a repeated notice of the same credit is not counted until the
    // offerwall is opened again.
    engine::Prefs::SetInt(kOfferwallView, 0);
    StartCoroutine(ShowSuccesfullPopUp());
}

engine::Task AdsController::ShowSuccesfullPopUp() {
    // Real time, so the two seconds also pass while the game's clock is stopped.
    co_await engine::WaitForSecondsRealtime{kSuccessDelaySeconds};
    InfoPopUp::OpenInfoPopUp(InfoPopUp::kSuccessOfferwall);
}
