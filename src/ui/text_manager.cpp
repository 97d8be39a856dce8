/*
 * Turns pushed amounts into text in two stages. The update methods change only cached fields, at
 * once or step by step through a tween; the RefreshTexts coroutine, started in Awake, then
 * compares those fields with what each text was last given and formats only what differs. A
 * count-up therefore reaches the screen without touching a text itself. The rate is also copied,
 * undoubled, into the loaded path data, while its doubling is applied only on the way to the
 * screen.
 */
#include "ui/text_manager.hpp"

#include <memory>

#include "economy/modifiers_control.hpp"
#include "engine/core/log.hpp"
#include "engine/sys/culture.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "localization/localize_text.hpp"
#include "ui/coin_icon_ui.hpp"
#include "ui/ui_numbers.hpp"

// Awake starts RefreshTexts by a string, so renaming the method means changing this entry and that
// string too.
ENGINE_METHODS(TextManager, ENGINE_M(OnFinishLoadingData), ENGINE_M(AnimateReceiveCoinAnimator),
               ENGINE_M(RefreshTexts))

namespace {
std::string SecondShort() {
    return Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::SECOND_SHORT);
}
}  // namespace

// Rounds before clamping, so 2.7 becomes 3, while SaturatingInt32 does not round first and gives
// 2.
std::int64_t TextManager::SaturatingWhole(const engine::Decimal& value) {
    return engine::Decimal::SaturatingToInt64(engine::Decimal::Round(value));
}

std::int32_t TextManager::SaturatingInt32(const engine::Decimal& value) {
    return engine::Decimal::SaturatingToInt32(value);
}

void TextManager::Awake() {
    // The rate's unit is in the player's language from the first draw on.
    Localization::LocalizeText::TakeCurrentLanguage();
    coinsAmount = 0;
    coinsPerSec = 0;
    diamondsAmount = 0;
    // These texts stand in until the first Redraw. Show finds no remembered text object then, so
    // it formats each wired text even though the value is still 0.
    if (coinsPerSecTxt) coinsPerSecTxt->SetText("0/" + SecondShort());
    if (diamondAmountTxt) diamondAmountTxt->SetText("0");
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnFinishLoadingData);
    StartCoroutine("RefreshTexts");
}

// A direct update keeps the exact decimal. An animated one runs on whole 64-bit numbers, so a
// target of 99.6 is counted up to 100.
void TextManager::UpdateCoinsAmount(const engine::Decimal& coinAmount, bool animate) {
    if (!animate) {
        coinsAmount = coinAmount;
        return;
    }
    // Each count-up keeps its own counter; one that starts while another runs does not stop it.
    auto value = std::make_shared<std::int64_t>(SaturatingWhole(coinsAmount));
    // Both callbacks outlive this call and must see the same number, so they share ownership of
    // the counter.
    engine::Tween::To([value] { return *value; },
                      [this, value](std::int64_t v) {
                          *value = v;
                          // The single-argument overload stores the step directly; it does not
                          // start another tween.
                          UpdateCoinsAmount(v);
                      },
                      SaturatingWhole(coinAmount), kCoinCountUpSeconds)
        .SetTarget(*this);
}

void TextManager::UpdateCoinsAmount(std::int64_t newCoins) {
    coinsAmount = newCoins;
}

// The display keeps the full decimal, while the path data takes a 32-bit whole number: a rate of
// 3000000000 is stored there as 2147483647. Without a manager or a loaded path only the display
// changes.
void TextManager::UpdateCoinsPerSec(const engine::Decimal& coinsPerSecs) {
    coinsPerSec = coinsPerSecs;
    if (GameDataManager::HasInstance() && GameDataManager::Instance().LoadedPathData)
        GameDataManager::Instance().PathData()->coinsPerSecond = SaturatingInt32(coinsPerSecs);
}

void TextManager::UpdateDiamondsAmount(int diamondAmount, bool animate) {
    if (!animate) {
        diamondsAmount = diamondAmount;
        return;
    }
    // Unlike the coin count-up, the getter reads the displayed field itself, so counting begins
    // from whatever number stands there when the tween reads it.
    engine::Tween::To([this] { return diamondsAmount; }, [this](int v) { diamondsAmount = v; },
                      diamondAmount, kDiamondCountUpSeconds)
        .SetTarget(*this);
}

void TextManager::AnimateReceiveCoinAnimator() {
    engine::Animator* animator = ReceiveCoinAnimator.get();
    if (!animator) return;
    // Activated before Play, so the state starts on an active object.
    animator->gameObject().SetActive(true);
    animator->Play("receive_coins");
}

void TextManager::OnFinishLoadingData() {
    for (auto& icon : doubleCoinEffectIcons)
        if (CoinIconUI* i = icon.get()) i->CallUpdateIcon();
}

std::string TextManager::CoinsText() const {
    return UI_Numbers::ToNumberUI(coinsAmount);
}

engine::Decimal TextManager::ShownRate() const {
    if (ModifiersControl::instance && ModifiersControl::instance->IsHappyMonkeyActive())
        return engine::Decimal::SaturatingMultiply(coinsPerSec, 2);
    return coinsPerSec;
}

std::string TextManager::FormatRate(const engine::Decimal& rate) {
    return UI_Numbers::ToNumberUI(rate) + "/" + SecondShort();
}

std::string TextManager::RateText() const {
    return FormatRate(ShownRate());
}

std::string TextManager::DiamondsText() const {
    return UI_Numbers::ToNumberUI(diamondsAmount);
}

void TextManager::Show(Shown& shown, engine::Text* text, const engine::Decimal& value,
                       std::string (*format)(const engine::Decimal&)) {
    // Returning before the record is touched means a text wired later still counts as new and gets
    // formatted.
    if (!text) return;
    // Culture and language are compared besides the value because the same number can read
    // differently under another separator or unit. Comparing the text's present content also
    // catches a string that other code wrote over the last one.
    const engine::Culture* culture = &engine::Culture::Current();
    const int language = Localization::LocalizeText::CurrentLanguageIndex();
    // Formatting costs allocations inside the number library: skip it while nothing it depends
    // on changed and the text still holds what it was given.
    if (shown.text == text && shown.value == value && shown.language == language &&
        shown.culture == culture && text->text() == shown.string)
        return;
    shown.text = text;
    shown.value = value;
    shown.language = language;
    shown.culture = culture;
    shown.string = format(value);
    ++numbersFormatted_;
    text->SetText(shown.string);
}

void TextManager::Redraw() {
    // Captures nothing, so it converts to the plain function pointer that Show takes.
    constexpr auto number = [](const engine::Decimal& v) { return UI_Numbers::ToNumberUI(v); };
    Show(shownCoins_, coinAmountTxt.get(), coinsAmount, number);
    // Passing the doubled rate, not the cached one, makes a modifier that starts or ends count as
    // a changed value.
    Show(shownRate_, coinsPerSecTxt.get(), ShownRate(), &FormatRate);
    Show(shownDiamonds_, diamondAmountTxt.get(), engine::Decimal(diamondsAmount), number);
}

engine::Task TextManager::RefreshTexts() {
    for (;;) {
        // Runs before the wait, so each pass shows the fields as they stand in that frame.
        Redraw();
        co_await engine::WaitForNextFrame{};
    }
}
