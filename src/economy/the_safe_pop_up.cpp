/*
 * Pays out coins earned while away and offers the same amount a second time. EnablePopUp stores
 * the amount and either opens at once or starts a coroutine that opens after the daily reward
 * window closes; Open shows the popup, credits the coins and starts polling for a rewarded ad. The
 * doubling amount is kept apart from the paid one and changes through SetSafeQuantity.
 */
#include "economy/the_safe_pop_up.hpp"

#include "effects/effect_controller.hpp"
#include "effects/particle_manager.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/daily_reward_data.hpp"
#include "foundation/save_manager.hpp"
#include "services/ads_controller.hpp"
#include "ui/daily_reward_gem_ui.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/ui_numbers.hpp"
#include "world/game_manager.hpp"

// Both coroutines are started by these names, so renaming one means changing its strings too.
ENGINE_METHODS(TheSafePopUp, ENGINE_M(ClosePopUp), ENGINE_M(WaitForDailyRewardWindowToClose),
               ENGINE_M(WaitForAD))

void TheSafePopUp::Awake() {
    instance = this;
}

void TheSafePopUp::Start() {
    if (GenericPopUpHandler* h = handler.get())
        endAnimation_ = h->OnEndMyAnimation.Subscribe(*this, [this](IPopupBehavior&, bool shown) {
            if (shown) SetCoinsAnimations();
        });
}

void TheSafePopUp::SetSafeQuantity(const engine::Decimal& amount) {
    coinsToDuplicate = amount;
    if (collectedCoinsText) collectedCoinsText->SetText(UI_Numbers::ToNumberUI(amount));
}

void TheSafePopUp::EnablePopUp(const engine::Decimal& amount) {
    // A second payout while the first still waits for the check-in window adds to it: both
    // absences' coins are paid, shown and doubled together.
    if (waitingForDailyReward_) {
        // Nothing has been credited while waiting, so the sum is paid once by Open: 300 waiting
        // plus 200 more pays 500. The addition saturates instead of overflowing.
        offlineCoins = engine::Decimal::SaturatingAdd(offlineCoins, amount);
        SetSafeQuantity(offlineCoins);
        return;
    }
    offlineCoins = amount;
    const auto& data = GameDataManager::Instance().DailyRewardData;
    if (data && data->CanClaimReward) {
        waitingForDailyReward_ = true;
        StartCoroutine("WaitForDailyRewardWindowToClose");
        return;
    }
    Open();
}

engine::Task TheSafePopUp::WaitForDailyRewardWindowToClose() {
    while (DailyRewardGemUI::IsWindowActive()) co_await engine::WaitForNextFrame{};
    // Cleared before Open, so a later payout starts afresh instead of being added to coins already
    // credited.
    waitingForDailyReward_ = false;
    Open();
}

void TheSafePopUp::Open() {
    Misc::SaveManager::Instance().SavePiggyBankOpen();
    if (GenericPopUpHandler* h = handler.get()) h->toggleObject();
    if (engine::GameObject* b = duplicateButton.get()) b->SetActive(false);
    // Ends a poll left from an earlier opening, so that one poll at a time controls the button.
    StopCoroutine("WaitForAD");
    StartCoroutine("WaitForAD");
    GameManager::Instance().UpdateCoins(offlineCoins, true);
}

engine::Task TheSafePopUp::WaitForAD() {
    for (;;) {
        // Looked up again every frame, because the controller may not exist yet when the popup
        // opens.
        AdsController* ads = AdsController::instance.get();
        if (ads && ads->IsRewardAvailable()) break;
        co_await engine::WaitForNextFrame{};
    }
    if (engine::GameObject* b = duplicateButton.get()) b->SetActive(true);
}

void TheSafePopUp::ClosePopUp() {
    StopCoroutine("WaitForAD");
    if (GenericPopUpHandler* h = handler.get()) h->toggleObject();
}

// Plays the burst and ends the ad poll but credits nothing; the second payment is made by
// DuplicateOfflineCoins.
void TheSafePopUp::BlockDuplicateButton() {
    SetCoinsAnimations();
    StopCoroutine("WaitForAD");
    if (GenericPopUpHandler* h = handler.get()) h->Toggle();
}

void TheSafePopUp::DuplicateOfflineCoins() {
    GameManager::Instance().UpdateCoins(coinsToDuplicate, true);
}

void TheSafePopUp::DisableCoin(engine::GameObject& coin) {
    EffectController::Instance().playBuyMonkey();
    coin.SetActive(false);
}

int TheSafePopUp::CoinsInBurst(const engine::Decimal& amount) {
    // Both limits are strict: exactly 1,000,000 gives 10 coins and exactly 100,000 gives 5.
    if (amount > engine::Decimal(1000000)) return 15;
    if (amount > engine::Decimal(100000)) return 10;
    return 5;
}

void TheSafePopUp::SetCoinsAnimations() {
    if (!InGame::ParticleManager::HasInstance()) return;
    auto* rect = GetComponent<engine::RectTransform>();
    InGame::ParticleManager::Instance().SpawnBunchOfParticles(
        CoinsInBurst(coinsToDuplicate), 0.05f, InGame::ParticleType::CoinRewardAnimation, rect,
        {0, 0, 0}, false, true);
}
