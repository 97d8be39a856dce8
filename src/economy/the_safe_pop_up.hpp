#pragma once
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/sys/decimal.hpp"
#include "engine/ui/text.hpp"
#include "ui/generic_pop_up.hpp"

// The piggy bank: pays the coins earned while away when it opens (after the check-in window, if
// one has a reward to claim), bursts coins, and offers to double them with a video once one is
// ready.
class TheSafePopUp : public GenericPopUp {
    ENGINE_BEHAVIOUR(TheSafePopUp, GenericPopUp)
public:
    static inline engine::Ref<TheSafePopUp> instance;

    engine::Ref<engine::Text> collectedCoinsText;
    engine::Ref<engine::GameObject> duplicateButton;
    engine::Decimal coinsToDuplicate;
    engine::Decimal offlineCoins;

    void SetSafeQuantity(const engine::Decimal& amount);
    void EnablePopUp(const engine::Decimal& amount);
    void ClosePopUp();
    void BlockDuplicateButton();
    void DuplicateOfflineCoins();
    void DisableCoin(engine::GameObject& coin);
    // Whether the opening waits for the check-in window to close.
    bool WaitingForDailyReward() const { return waitingForDailyReward_; }

    // Coins in a burst for an amount: 15 above a million, 10 above 100,000, else 5.
    static int CoinsInBurst(const engine::Decimal& amount);

    void Awake() override;
    void Start() override;

private:
    engine::Task WaitForDailyRewardWindowToClose();
    engine::Task WaitForAD();
    void Open();
    void SetCoinsAnimations();

    bool waitingForDailyReward_ = false;
    engine::Connection endAnimation_;
};
