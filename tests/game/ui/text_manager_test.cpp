/*
 * Checks the display of coins, income per second and diamonds as the scene builder makes it, from
 * stored amount to formatted text. Amounts enter through the Update methods, either shown at once
 * or counted up over time, and the texts are brought up to date as frames run. The income text
 * also depends on the running HappyMonkey power-up, the language and the number format. Language
 * and number format are shared by the whole process, so tests set them explicitly and save what
 * they must put back. Other tests follow the coin icon's animation, the double-income frame, the
 * galaxy's coin art and the fit of the texts in each supported language.
 */
#include "ui/text_manager.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "economy/modifiers_control.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/sys/culture.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/game_data_manager.hpp"
#include "game/economy/power_up_support.hpp"
#include "localization/device_language.hpp"
#include "localization/language_column_map.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "localization/player_language.hpp"
#include "scenes/hud_builder.hpp"
#include "ui/coin_icon_ui.hpp"
#include "ui/happy_monkey_frame.hpp"
#include "ui/mission_coin_event_handler.hpp"

using engine::Decimal;

namespace {

// The game scene's display as the builder makes it, in English number format.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousCulture_ = engine::Culture::Current().Name();
        // The number format is shared by the whole process and the expected strings depend on it,
        // so the old one is kept for TearDown.
        engine::Culture::SetCurrent("en-US");
        engine::Screen::SetSize(720, 1280);
        // The modifiers object exists before the display is built, because the display's income
        // text depends on its power-ups.
        tw.Load([this] {
            engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
            modifiers = &engine::GameObject::Create("Modifiers").AddComponent<ModifiersControl>();
            game::scenes::BuildHud();
        });
        tm = &TextManager::Instance();
    }
    void TearDown() override { engine::Culture::SetCurrent(previousCulture_); }

    // Looks the unit up in the current language on each call, so the result changes once the
    // language does.
    static std::string Second() {
        return Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::SECOND_SHORT);
    }
    std::string Coins() { return tm->coinAmountTxt->text(); }
    std::string Rate() { return tm->coinsPerSecTxt->text(); }
    std::string Diamonds() { return tm->diamondAmountTxt->text(); }

    engine::TestWorld tw{0.02};
    engine::Ref<ModifiersControl> modifiers;
    engine::Ref<TextManager> tm;
    std::string previousCulture_;
};

TEST_F(HudTest, InitialTextsBeforeAnyData) {
    ASSERT_TRUE(tm->coinAmountTxt && tm->coinsPerSecTxt && tm->diamondAmountTxt);
    // An empty unit would let a missing translation pass in the comparison below.
    ASSERT_FALSE(Second().empty());
    EXPECT_EQ(Coins(), "0");
    EXPECT_EQ(Rate(), "0/" + Second());
    EXPECT_EQ(Diamonds(), "0");
}

TEST_F(HudTest, HappyMonkeyDoublesTheRateOnlyOnScreen) {
    tm->UpdateCoinsPerSec(150);
    tw.Step();
    EXPECT_EQ(Rate(), "150/" + Second());
    SetPowerUp(*modifiers, ModifiersControl::HappyMonkeyName, {.running = 30});
    tw.Step();
    EXPECT_EQ(Rate(), "300/" + Second());
    // Only the text is doubled. The stored rate stays at 150, so code that reads it does not count
    // the bonus twice.
    EXPECT_EQ(tm->coinsPerSec, Decimal(150));
}

TEST_F(HudTest, CountUpsReachTheirTargetsAndDirectSetsShowAtOnce) {
    // The flag chooses the path: false shows the amount at once, true counts up to it. Digits past
    // the third decimal are cut, not rounded: 1.234567 million is shown as 1.234, where rounding
    // would give 1.235.
    tm->UpdateCoinsAmount(Decimal(1234567), false);
    tw.Step();
    EXPECT_EQ(Coins(), "1.234 Mi");

    // Sets the start of the count-up, so the amount seen on the way can be bounded by 0 and 1000.
    tm->UpdateCoinsAmount(Decimal(0), false);
    tm->UpdateCoinsAmount(Decimal(1000), true);
    tm->UpdateDiamondsAmount(2500000, true);
    // Still counting at 0.75 s and finished by 1.75 s, so these two points bracket the length of a
    // count-up.
    tw.Advance(0.75);
    EXPECT_GT(tm->coinsAmount, Decimal(0));
    EXPECT_LT(tm->coinsAmount, Decimal(1000));
    EXPECT_GT(tm->diamondsAmount, 0);
    tw.Advance(1.0);
    EXPECT_EQ(tm->coinsAmount, Decimal(1000));
    EXPECT_EQ(Coins(), "1,000");
    EXPECT_EQ(Diamonds(), "2.500 Mi");

    // A count-up to an amount past the 64-bit range ends held at its largest value.
    tm->UpdateCoinsAmount(Decimal::MaxValue, true);
    // Decimal::MaxValue is about 7.9e28, while the largest 64-bit value is about 9.2e18. The
    // count-up must stop at the latter and not wrap to a negative amount.
    tw.Advance(2);
    EXPECT_EQ(tm->coinsAmount, Decimal(std::numeric_limits<std::int64_t>::max()));
}

// Each text follows every change of what it shows (its amount, the doubling, the language, the
// number format, a text set from elsewhere); a frame that changed none of them formats nothing.
TEST_F(HudTest, TextsFollowEveryChangeAndAFrameThatChangedNothingFormatsNothing) {
    using Lang = SystemLanguage;
    // The expected strings in the table are built while English is active, so the Russian unit has
    // to be fetched beforehand by switching the language and back.
    const std::string russianSecond = [] {
        Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(Lang::Russian));
        std::string s = Second();
        Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(Lang::English));
        return s;
    }();
    // Lets the texts settle after the language was switched back and forth, so that the first case
    // can expect no formatting at all.
    tw.Step(2);
    // The cases build on each other: a row lists all three texts, including those its change
    // leaves alone, as the rows before it left them.
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* coins;
        std::string rate;
        const char* diamonds;
        long long formats;  // numbers formatted for the change
    };
    // A change to one amount formats one number, a repeated value none, and a change of language
    // or number format all three. German format turns 1.234 into 1,234. In the last row a text
    // overwritten from outside is noticed and put right in the next frame, which costs one format.
    const Case cases[] = {
        {"nothing", [] {}, "0", "0/" + Second(), "0", 0},
        {"coins", [&] { tm->UpdateCoinsAmount(Decimal(1234567), false); }, "1.234 Mi",
         "0/" + Second(), "0", 1},
        {"rate", [&] { tm->UpdateCoinsPerSec(150); }, "1.234 Mi", "150/" + Second(), "0", 1},
        {"the same rate again", [&] { tm->UpdateCoinsPerSec(150); }, "1.234 Mi", "150/" + Second(),
         "0", 0},
        {"doubling on",
         [&] { SetPowerUp(*modifiers, ModifiersControl::HappyMonkeyName, {.running = 30}); },
         "1.234 Mi", "300/" + Second(), "0", 1},
        {"diamonds", [&] { tm->UpdateDiamondsAmount(42, false); }, "1.234 Mi", "300/" + Second(),
         "42", 1},
        {"doubling off",
         [&] { SetPowerUp(*modifiers, ModifiersControl::HappyMonkeyName, {.running = 0}); },
         "1.234 Mi", "150/" + Second(), "42", 1},
        {"language",
         [] {
             Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(Lang::Russian));
             Localization::LanguageEvents::OptionsLanguageChanged().Raise();
         },
         "1.234 Mi", "150/" + russianSecond, "42", 3},
        {"number format", [] { engine::Culture::SetCurrent("de-DE"); }, "1,234 Mi",
         "150/" + russianSecond, "42", 3},
        {"text set elsewhere", [&] { tm->coinAmountTxt->SetText("?"); }, "1,234 Mi",
         "150/" + russianSecond, "42", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the change, because a direct set may format its number before the frame
        // runs.
        const long long before = tm->numbersFormatted();
        c.change();
        tw.Step();
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Rate(), c.rate);
        EXPECT_EQ(Diamonds(), c.diamonds);
        EXPECT_EQ(tm->numbersFormatted() - before, c.formats);
        // Without this, a text formatted anew in each frame could still pass, as the first frame's
        // count would look right.
        tw.Step(3);  // the frames after the change format nothing more
        EXPECT_EQ(tm->numbersFormatted() - before, c.formats);
    }
    // The language outlives this test's scene and TearDown restores only the number format, so it
    // is set back here.
    Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(Lang::English));
}

// The frame is written out for a person to look at.
TEST_F(HudTest, DrawsTheThreeAmounts) {
    // Amounts long enough to need shortening stand beside a short one, so both forms can be seen
    // in the picture.
    tm->UpdateCoinsAmount(Decimal(12345678901), false);
    tm->UpdateCoinsPerSec(1500);
    tm->UpdateDiamondsAmount(250, false);
    tw.Step(2);
    const engine::Texture& frame = engine::RenderSystem::Get().frame();
    EXPECT_EQ(frame.width(), 720);
    const char* dir = std::getenv("PV_TEST_TMP");
    // SavePNG needs the folder to exist; PV_TEST_TMP chooses it and /tmp stands in when the
    // variable is not set.
    std::filesystem::create_directories(dir ? dir : "/tmp");
    EXPECT_TRUE(frame.SavePNG(std::string(dir ? dir : "/tmp") + "/hud.png"));
}

TEST_F(HudTest, ArrivingMissionCoinsPopTheCoinIcon) {
    ASSERT_TRUE(tm->ReceiveCoinAnimator);
    engine::Animator& receive = *tm->ReceiveCoinAnimator;
    engine::Transform* burst = receive.transform().Find("Burst");
    engine::Transform* icon = receive.transform().Find("CoinIcon");
    ASSERT_TRUE(burst && icon);
    tw.Step();
    EXPECT_TRUE(receive.GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FALSE(burst->gameObject().activeSelf());

    // The mission coin's animation calls its handler by name when the coin reaches the counter.
    engine::GameObject& coin = engine::CreateUIObject("MissionCoin");
    coin.AddComponent<MissionCoinEventHandler>();
    coin.SendMessage("OnFinishCoinAnimation");
    // 0.12 s is in the middle of the pop, when the burst is visible and the icon is more than 1.2
    // times its size. Another 0.5 s is enough for the state to return to Idle by itself.
    tw.Advance(0.12);
    EXPECT_TRUE(receive.GetCurrentAnimatorStateInfo().IsName("receive_coins"));
    EXPECT_TRUE(burst->gameObject().activeInHierarchy());
    EXPECT_GT(icon->localScale().x, 1.2f);

    tw.Advance(0.5);
    EXPECT_TRUE(receive.GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FALSE(burst->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(icon->localScale().x, 1);
    // The whole chain from the message to the animator must run without a single warning in the
    // log.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0);
}

TEST_F(HudTest, TheDoubleCoinFrameShowsWhileHappyMonkeyRuns) {
    auto* frame = engine::FindObjectOfType<HappyMonkeyFrame>();
    ASSERT_TRUE(frame && frame->frameToActivate && frame->remainingTimeText);
    ASSERT_EQ(tm->doubleCoinEffectIcons.size(), 2u);
    struct Case {
        bool exists;
        float timeRemaining;
        bool shown;
        const char* time;
    };
    // The rows run in order on one scene. Where exists is false the power-up is never set, so its
    // 100 has no effect. Times drop their fraction: 3725.5 s is 1 h, 2 min and 5 s, shown as
    // 01:02:05, and 0.9 s counts as nothing left. The last row follows one of eight hours, so it
    // also checks that the frame goes away again.
    const Case cases[] = {
        {false, 100, false, ""},         {true, 0.9f, false, ""},  // under a whole second
        {true, 1, true, "00:00:01"},     {true, 3725.5f, true, "01:02:05"},
        {true, 28800, true, "08:00:00"}, {true, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeRemaining);
        if (c.exists)
            SetPowerUp(*modifiers, ModifiersControl::HappyMonkeyName, {.running = c.timeRemaining});
        tw.Step();
        EXPECT_EQ(frame->frameToActivate->activeSelf(), c.shown);
        for (const auto& icon : tm->doubleCoinEffectIcons)
            EXPECT_EQ(icon->gameObject().activeInHierarchy(), c.shown);
        // While the frame is hidden its text is not compared, so an old time may remain there.
        if (c.shown) {
            EXPECT_EQ(frame->remainingTimeText->text(), c.time);
        }
    }
}

TEST(HudGalaxyArt, HiddenDoubleCoinIconsTakeTheGalaxysCoinArt) {
    engine::TestWorld::Options options;
    options.withDataDir = true;
    engine::TestWorld tw(std::move(options));
    tw.Load([] {
        engine::GameObject::Create("Hub").AddComponent<GameDataManager>();
        game::scenes::BuildHud();
    });
    // The galaxy data arrives over a number of frames. The limit of 500 makes a failed load end in
    // the assertion below and not in an endless loop.
    for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
    ASSERT_TRUE(GameDataManager::Instance().CurrentGalaxyData);
    const std::string art = GameDataManager::Instance().CurrentGalaxyData->UICoinSprite;
    ASSERT_FALSE(art.empty());
    TextManager& display = TextManager::Instance();
    ASSERT_EQ(display.doubleCoinEffectIcons.size(), 2u);
    for (const auto& icon : display.doubleCoinEffectIcons) {
        // The icons are still hidden, yet already carry the galaxy's art, so no wrong coin can
        // flash up when the doubling starts.
        EXPECT_FALSE(icon->gameObject().activeInHierarchy());
        EXPECT_EQ(icon->iconImage->sprite().name(), art);
    }
    EXPECT_EQ(display.ReceiveCoinAnimator->GetComponentInChildren<CoinIconUI>()
                  ->iconImage->sprite()
                  .name(),
              art);
}

// The display takes the player's language before it draws, and follows the options' choice.
TEST(HudLanguage, TheRateUnitIsInThePlayersLanguageFromTheFirstFrame) {
    using L = SystemLanguage;
    // The language found at start and the one picked later in the options, each with the unit the
    // rate must show.
    struct Case {
        L chosen;
        const char* unit;
        L next;
        const char* nextUnit;
    };
    const Case cases[] = {
        {L::English, "s", L::Russian, "с"}, {L::German, "s", L::Japanese, "秒"},
        {L::Japanese, "秒", L::Thai, "วิ"},  {L::Thai, "วิ", L::English, "s"},
        {L::Russian, "с", L::Korean, "초"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        engine::TestWorld tw(0.02);
        // Written before the display is built, since the very first text must already use this
        // language.
        engine::Prefs::SetInt(Localization::PlayerLanguage::kForcedLanguageKey,
                              static_cast<int>(c.chosen));
        tw.Load([] { game::scenes::BuildHud(); });
        engine::Text& rate = *TextManager::Instance().coinsPerSecTxt;
        // No frame has run yet, so this is the text as the display set it while loading.
        EXPECT_EQ(rate.text(), std::string("0/") + c.unit);  // the display's initial text
        tw.Step();
        EXPECT_EQ(rate.text(), std::string("0/") + c.unit);
        engine::TextStyle style;
        style.language = std::string(Localization::LanguageColumnMap::LanguageTagOf(
            Localization::LocalizeText::CurrentLanguageIndex()));
        // The unit changes script between languages, so the right string is not enough: the font
        // chosen for the language must also have its glyphs.
        EXPECT_EQ(engine::TextLayout::MissingGlyphs(rate.text(), style), 0);

        // A label starting later keeps the language the display took.
        engine::GameObject& go = engine::CreateUIObject("Label");
        auto& label = go.AddComponent<Localization::LocalizeText>();
        label.Row = Localization::GameRowId::SECOND_SHORT;
        label.uiText = go.AddComponent<engine::Text>();
        tw.Step();
        // A label shows this row with a space on each side, while the rate text has none.
        EXPECT_EQ(label.uiText->text(), std::string(" ") + c.unit + " ");

        // The options popup sets the language and raises its event.
        Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(c.next));
        // Both the rate and the label, which began at different times, must follow this one event.
        Localization::LanguageEvents::OptionsLanguageChanged().Raise();
        tw.Step();
        EXPECT_EQ(rate.text(), std::string("0/") + c.nextUnit);
        EXPECT_EQ(label.uiText->text(), std::string(" ") + c.nextUnit + " ");
    }
}

// Large amounts with the doubled income showing, in every language: each text fits its box and
// has all its glyphs; the frames are written out for a person to look at.
TEST(HudScreenshot, EveryLanguageFitsWithTheDoubledIncomeShowing) {
    // There is no fixture here to restore the number format, so the test keeps the old one itself.
    const std::string previousCulture = engine::Culture::Current().Name();
    engine::Culture::SetCurrent("en-US");
    engine::TestWorld tw(0.02);
    engine::Screen::SetSize(720, 1280);
    engine::Ref<ModifiersControl> modifiers;
    tw.Load([&] {
        engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        modifiers = &engine::GameObject::Create("Modifiers").AddComponent<ModifiersControl>();
        game::scenes::BuildHud();
    });
    TextManager& display = TextManager::Instance();
    display.UpdateCoinsAmount(Decimal(12345678901), false);
    // Doubled, this is 3,999,998, which is cut to 3.999 Mi and so gives a wide text for the fit
    // check.
    display.UpdateCoinsPerSec(1999999);
    display.UpdateDiamondsAmount(2500000, false);
    // One second short of eight hours, shown as 07:59:59, so all six digits of the time are in
    // use.
    SetPowerUp(*modifiers, ModifiersControl::HappyMonkeyName, {.running = 28799});
    const auto* frame = engine::FindObjectOfType<HappyMonkeyFrame>();
    const engine::Text* texts[] = {display.coinAmountTxt.get(), display.coinsPerSecTxt.get(),
                                   display.diamondAmountTxt.get(), frame->remainingTimeText.get()};
    const char* dir = std::getenv("PV_TEST_TMP");
    const std::string out = dir ? dir : "/tmp";
    std::filesystem::create_directories(out);
    using L = SystemLanguage;
    for (L language : {L::English, L::Spanish, L::French, L::Portuguese, L::Russian,
                       L::ChineseSimplified, L::ChineseTraditional, L::Japanese, L::German,
                       L::Italian, L::Korean, L::Thai, L::Indonesian}) {
        Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(language));
        // The tag picks the fonts for the glyph check and also keeps the picture files of the
        // languages apart.
        const auto tag = std::string(Localization::LanguageColumnMap::LanguageTagOf(
            Localization::LocalizeText::CurrentLanguageIndex()));
        SCOPED_TRACE(tag);
        Localization::LanguageEvents::OptionsLanguageChanged().Raise();
        display.AnimateReceiveCoinAnimator();
        // Long enough for the texts to take the new language and short enough that the coin effect
        // is still visible in the picture.
        tw.Advance(0.2);
        // rfind with position 0 matches only at the start, so this compares the amount and leaves
        // out the unit, which differs by language.
        EXPECT_EQ(display.coinsPerSecTxt->text().rfind("3.999 Mi/", 0), 0u);
        for (const engine::Text* text : texts) {
            SCOPED_TRACE(text->text());
            engine::TextStyle style;
            style.language = tag;
            EXPECT_EQ(engine::TextLayout::MissingGlyphs(text->text(), style), 0);
            // The width the text would need on one line must not exceed its box.
            EXPECT_LE(text->preferredWidth(),
                      static_cast<const engine::RectTransform&>(text->transform()).rect().width);
        }
        EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(out + "/hud_" + tag + ".png"));
        tw.Advance(0.4);  // the coin effect ends
    }
    engine::Culture::SetCurrent(previousCulture);
}

TEST(TextManagerRounding, WholeNumberCopiesSaturate) {
    EXPECT_EQ(TextManager::SaturatingInt32(Decimal(std::int64_t{3000000000})),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TextManager::SaturatingInt32(Decimal::Parse("150.9").value()), 150);
    EXPECT_EQ(TextManager::SaturatingInt32(Decimal::MinValue),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TextManager::SaturatingWhole(Decimal::MaxValue),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TextManager::SaturatingWhole(Decimal::Parse("2.5").value()), 2);  // halves to even
}

}  // namespace
