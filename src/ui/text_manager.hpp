#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/sys/decimal.hpp"
#include "engine/ui/text.hpp"
#include "foundation/singleton.hpp"

class CoinIconUI;
namespace engine {
class Culture;
}

// The head-up display's cache of coins, coins per second and diamonds. Other features push new
// values here; a task redraws the three texts from the cache every frame, formatting a number
// only when it, the language or the number format changed since it was last shown.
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

    // Numbers formatted for the display since it was created (a frame that changed nothing adds
    // none).
    long long numbersFormatted() const { return numbersFormatted_; }

    // Nearest whole number, held at the ends of the 64-bit range.
    static std::int64_t SaturatingWhole(const engine::Decimal& value);
    // Whole part, held at the ends of the 32-bit range.
    static std::int32_t SaturatingInt32(const engine::Decimal& value);

private:
    // What one text was last given, and from what.
    struct Shown {
        const engine::Text* text = nullptr;
        engine::Decimal value;
        int language = -1;
        const engine::Culture* culture = nullptr;
        std::string string;
    };
    engine::Decimal ShownRate() const;
    static std::string FormatRate(const engine::Decimal& rate);
    void Show(Shown& shown, engine::Text* text, const engine::Decimal& value,
              std::string (*format)(const engine::Decimal&));
    void Redraw();
    engine::Task RefreshTexts();

    Shown shownCoins_;
    Shown shownRate_;
    Shown shownDiamonds_;
    long long numbersFormatted_ = 0;
};
