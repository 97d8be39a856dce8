#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/sys/decimal.hpp"
#include "engine/ui/text.hpp"
#include "foundation/singleton.hpp"

class CoinIconUI;

// The head-up display's cache of coins, coins per second and diamonds. Other features push new
// values here; a task redraws the three texts from the cache every frame.
class TextManager : public Misc::Singletons::PersistentSingleton<TextManager> {
    ENGINE_BEHAVIOUR(TextManager, Misc::Singletons::PersistentSingleton<TextManager>)
public:
    static constexpr float kCoinCountUpSeconds = 1.5f;
    static constexpr float kDiamondCountUpSeconds = 1.0f;

    engine::Ref<engine::Text> coinAmountTxt;
    engine::Ref<engine::Text> coinsPerSecTxt;
    engine::Ref<engine::Text> diamondAmountTxt;
    engine::Ref<engine::Animator> ReceiveCoinAnimator;  // with the state "receive_coins"
    // The coin icons of the doubled-income frame, mostly hidden: updated here at every load.
    std::vector<engine::Ref<CoinIconUI>> doubleCoinEffectIcons;

    engine::Decimal coinsAmount;
    engine::Decimal coinsPerSec;  // before the "Happy Monkey" doubling
    int diamondsAmount = 0;

    void UpdateCoinsAmount(const engine::Decimal& coinAmount, bool animate);
    // One step of a coin count-up.
    void UpdateCoinsAmount(std::int64_t newCoins);
    void UpdateCoinsPerSec(const engine::Decimal& coinsPerSecs);
    void UpdateDiamondsAmount(int diamondAmount, bool animate);
    void AnimateReceiveCoinAnimator();
    void OnFinishLoadingData();

    // The three texts as the display shows them now.
    std::string CoinsText() const;
    std::string RateText() const;
    std::string DiamondsText() const;

    // Becomes the instance at the first lookup; creation only sets up the display, in the
    // player's language.
    void Awake() override;

    // Nearest whole number, held at the ends of the 64-bit range.
    static std::int64_t SaturatingWhole(const engine::Decimal& value);
    // Whole part, held at the ends of the 32-bit range.
    static std::int32_t SaturatingInt32(const engine::Decimal& value);

private:
    void Redraw();
    engine::Task RefreshTexts();
};
