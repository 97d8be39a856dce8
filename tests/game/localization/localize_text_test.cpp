/*
 * Follows a language from the device or the forced preference to a column, and from there to the
 * text on labels. LocalizeText keeps one current language for the whole class, taken when the
 * first label starts, and labels redraw on either the options event or the language notification.
 * LocalizeTextGame keeps a language of its own. Labels are created inside Load and come to life
 * with the following Step, so locale and preferences have to be set before that step.
 */
#include <gtest/gtest.h>

#include "device_locale.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/notification_center.hpp"
#include "localization/device_language.hpp"
#include "localization/language_column_map.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "localization/localize_text_game.hpp"
#include "localization/localize_text_world.hpp"
#include "localization/localized_tittle.hpp"
#include "localization/player_language.hpp"

using namespace Localization;
using engine::GameObject;

namespace {

constexpr int kEnglish = static_cast<int>(SystemLanguage::English);
constexpr int kFrench = static_cast<int>(SystemLanguage::French);
constexpr int kThai = static_cast<int>(SystemLanguage::Thai);

// A label object: a text widget and the localizing component writing into it.
template <class L>
L& MakeLabel(const char* name) {
    GameObject& go = GameObject::Create(name);
    auto& text = go.AddComponent<engine::Text>();
    auto& label = go.AddComponent<L>();
    // The widget is assigned after the component was added, so a label created in a running world
    // has already gone through its first enable without it.
    label.uiText = &text;
    return label;
}
template <class L>
std::string Shown(const L& label) {
    return label.uiText->text();
}

// The framework builds a new fixture object for each test, so each one starts with its own world,
// log and labels.
class LocalizedLabels : public ::testing::Test {
protected:
    engine::TestWorld tw;
};

}  // namespace

TEST(LanguageColumns, DeviceLanguagesMapToTheirColumns) {
    struct Case {
        SystemLanguage language;
        Column column;
    };
    using L = SystemLanguage;
    // Both Chinese and ChineseSimplified read the simplified column, and Indonesian reads MY.
    // Languages without a column, such as Dutch or Vietnamese, fall back to English, as does
    // Unknown.
    const Case cases[] = {
        {L::English, Column::EN},
        {L::Spanish, Column::SP},
        {L::French, Column::FR},
        {L::Portuguese, Column::pt_BR},
        {L::Russian, Column::RU},
        {L::Chinese, Column::CN_Simplified},
        {L::ChineseSimplified, Column::CN_Simplified},
        {L::ChineseTraditional, Column::CN_Taiwan},
        {L::Japanese, Column::JPN},
        {L::German, Column::GER},
        {L::Italian, Column::ITA},
        {L::Korean, Column::KOR},
        {L::Thai, Column::THAI},
        {L::Indonesian, Column::MY},
        {L::Dutch, Column::EN},
        {L::Unknown, Column::EN},
        {L::Afrikaans, Column::EN},
        {L::Vietnamese, Column::EN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageColumnMap::ColumnOf(static_cast<int>(c.language)),
                  static_cast<int>(c.column))
            << static_cast<int>(c.language);
    // Numbers that are no device language must give column 0, English, instead of indexing past
    // the map.
    for (int outside : {-1, 43, 1 << 30})
        EXPECT_EQ(LanguageColumnMap::ColumnOf(outside), 0) << outside;
    // The argument is a column, not a language number: 6 is CN_Taiwan counted from EN at 0, and 13
    // is one past the last column, MY.
    EXPECT_EQ(LanguageColumnMap::LanguageTagOf(6), "zh-Hant");
    EXPECT_EQ(LanguageColumnMap::LanguageTagOf(13), "");
}

TEST(LanguageColumns, DeviceLocalesGiveTheirLanguageNumbers) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    using L = SystemLanguage;
    // The region decides between the two Chinese scripts, and "C" names no language, which gives
    // Unknown.
    const Case cases[] = {{"pt_BR.UTF-8", L::Portuguese},
                          {"zh_TW.UTF-8", L::ChineseTraditional},
                          {"zh_CN.UTF-8", L::ChineseSimplified},
                          {"th_TH.UTF-8", L::Thai},
                          {"id_ID.UTF-8", L::Indonesian},
                          {"nl_NL.UTF-8", L::Dutch},
                          {"C", L::Unknown}};
    for (const Case& c : cases) {
        DeviceLocale locale(c.locale);
        EXPECT_EQ(DeviceLanguage::Current(), c.language) << c.locale;
    }
}

TEST_F(LocalizedLabels, TheCurrentLanguageIsTakenByTheFirstLabelToStart) {
    // The locale has to be in place before the step below, because the first label to start reads
    // it.
    DeviceLocale portuguese("pt_BR.UTF-8");
    EXPECT_EQ(LocalizeText::GetTextOnRow(GameRowId::COINS), "Coins");  // 0 reads English
    // False as long as no label has started; the same call answers true after the step.
    EXPECT_FALSE(LocalizeText::updateSystemLenguage());
    tw.Load([] { MakeLabel<LocalizeText>("label"); });
    tw.Step();
    EXPECT_TRUE(LocalizeText::updateSystemLenguage());
    EXPECT_EQ(LocalizeText::CurrentLenguage(), static_cast<int>(SystemLanguage::Portuguese));
    // The short second is "s" in English as well, so it is the coins row below that proves the
    // change of column.
    EXPECT_EQ(LocalizeText::GetTextOnRow(GameRowId::SECOND_SHORT), "s");
    EXPECT_EQ(LocalizeText::GetTextOnRow(GameRowId::COINS), "Moedas");
}

TEST(LocalizedLabelsForced, AForcedLanguageWinsOverTheDevice) {
    DeviceLocale english("en_US.UTF-8");
    struct Case {
        SystemLanguage forced;
        const char* coins;
    };
    const Case cases[] = {{SystemLanguage::Thai, "เหรียญ"}, {SystemLanguage::Indonesian, "Syiling"}};
    for (const Case& c : cases) {
        // The current language is taken once, by the first label to start. A new world per case
        // lets the second case take Indonesian instead of keeping Thai.
        engine::TestWorld world;
        engine::Prefs::SetInt(PlayerLanguage::kForcedLanguageKey, static_cast<int>(c.forced));
        LocalizeText* label = nullptr;
        world.Load([&] { label = &MakeLabel<LocalizeText>("label"); });
        world.Step();
        EXPECT_EQ(LocalizeText::GetTextOnRow(GameRowId::COINS), c.coins);
        // Besides the text, the widget is given the language tag. It is found in two steps, from
        // language number to column and from column to tag.
        EXPECT_EQ(label->uiText->language(),
                  LanguageColumnMap::LanguageTagOf(
                      LanguageColumnMap::ColumnOf(static_cast<int>(c.forced))));
    }
}

TEST_F(LocalizedLabels, LabelsFrameTheRowTextWithTheirStrings) {
    LocalizeText *bare = nullptr, *framed = nullptr;
    LocalizeTextGame* game = nullptr;
    LocalizeTextWorld03* world = nullptr;
    tw.Load([&] {
        bare = &MakeLabel<LocalizeText>("bare");
        bare->Row = GameRowId::COINS;
        framed = &MakeLabel<LocalizeText>("framed");
        framed->Row = GameRowId::SECOND_SHORT;
        framed->prestring = "x";
        framed->poststring = "y";
        game = &MakeLabel<LocalizeTextGame>("game");
        game->Row = GameRowId::COINS;
        game->preString = "x";
        world = &MakeLabel<LocalizeTextWorld03>("world");
        world->Row = World_03RowId::MONKEY_ROBOT_3;
        // This component gets no text widget and nothing is expected of it, beyond the step
        // running through with it in the scene.
        GameObject::Create("title").AddComponent<LocalizedTittle>();
    });
    tw.Step();
    // LocalizeText puts a blank on each side of the row text even when both strings are empty, so
    // "x", "s" and "y" give "x s y". LocalizeTextGame joins without blanks, which gives "xCoins".
    EXPECT_EQ(Shown(*bare), " Coins ");
    EXPECT_EQ(Shown(*framed), "x s y");
    EXPECT_EQ(Shown(*game), "xCoins");
    EXPECT_EQ(Shown(*world), " Monkey McFly ");
}

TEST_F(LocalizedLabels, LabelsRedrawOnTheMessageAndOnTheOptionsEvent) {
    LocalizeText* label = nullptr;
    LocalizeTextWorld06* world = nullptr;
    tw.Load([&] {
        label = &MakeLabel<LocalizeText>("label");
        label->Row = GameRowId::COINS;
        world = &MakeLabel<LocalizeTextWorld06>("world");
    });
    tw.Step();
    ASSERT_EQ(Shown(*label), " Coins ");

    // The options popup sets the language, then raises its event.
    LocalizeText::SetCurrentLenguage(kFrench);
    // Setting the number redraws nothing by itself; the label stays English until the event is
    // raised.
    EXPECT_EQ(Shown(*label), " Coins ");
    LanguageEvents::OptionsLanguageChanged().Raise();
    EXPECT_EQ(Shown(*label), " Pièces ");
    // Row was left alone on this label, so it shows the row its class starts with, framed by the
    // two blanks.
    EXPECT_EQ(Shown(*world), " Monkella ");
    EXPECT_EQ(label->uiText->language(), "fr");

    // The language controller's message.
    LocalizeText::SetCurrentLenguage(kThai);
    // The options event is not raised again here, so the Thai texts prove that the notification
    // alone is enough.
    Misc::NotificationCenter::Instance().PostNotification(nullptr,
                                                          Save::NotificationKeys::LanguageChanged);
    EXPECT_EQ(Shown(*label), " เหรียญ ");
    EXPECT_EQ(Shown(*world), " มังเคลลา ");
}

TEST_F(LocalizedLabels, ADestroyedLabelIsNeverCalledAgain) {
    LocalizeText *gone = nullptr, *kept = nullptr;
    tw.Load([&] {
        gone = &MakeLabel<LocalizeText>("gone");
        kept = &MakeLabel<LocalizeText>("kept");
        kept->Row = GameRowId::COINS;
    });
    tw.Step();
    // Destroyed at once rather than at the end of a frame, so the object is gone before the two
    // signals below.
    engine::DestroyImmediate(gone->gameObject());
    // Clearing after the destruction leaves only what the redraws log, so a line naming "gone"
    // could come only from a call to the dead label.
    tw.log().Clear();
    LocalizeText::SetCurrentLenguage(kFrench);
    LanguageEvents::OptionsLanguageChanged().Raise();
    Misc::NotificationCenter::Instance().PostNotification(nullptr,
                                                          Save::NotificationKeys::LanguageChanged);
    // The surviving label must still be reached after its neighbour has left the list.
    EXPECT_EQ(Shown(*kept), " Pièces ");
    EXPECT_FALSE(tw.log().Contains("gone"));
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(LocalizedLabels, LocalizeTextGameKeepsTheLanguageOfItsFirstEnable) {
    DeviceLocale english("en_US.UTF-8");
    LocalizeTextGame *first = nullptr, *later = nullptr;
    tw.Load([&] {
        first = &MakeLabel<LocalizeTextGame>("first");
        first->Row = GameRowId::COINS;
    });
    tw.Step();
    ASSERT_EQ(Shown(*first), "Coins");

    // The player forces French in the options.
    engine::Prefs::SetInt(PlayerLanguage::kForcedLanguageKey, kFrench);
    LocalizeText::SetCurrentLenguage(kFrench);
    LanguageEvents::OptionsLanguageChanged().Raise();
    // Switching the object off and on runs a second enable, which must not take the language again
    // although French is now forced.
    first->gameObject().SetActive(false);
    first->gameObject().SetActive(true);
    EXPECT_EQ(Shown(*first), "Coins");
    later = &MakeLabel<LocalizeTextGame>("later");  // its first enable is already over
    later->Row = GameRowId::COINS;
    // Widget and row were set after the enable, so the label has to be drawn by hand.
    later->UpdateText();
    EXPECT_EQ(Shown(*later), "Coins");
    EXPECT_EQ(LocalizeTextGame::CurrentLenguage(), kEnglish);
    // The same row reads French here and English through LocalizeTextGame, because the two classes
    // keep separate current languages.
    EXPECT_EQ(LocalizeText::GetTextOnRow(GameRowId::COINS), "Pièces");
}

TEST_F(LocalizedLabels, ALabelWithoutWidgetLogsItsObjectAndStaysRegistered) {
    LocalizeText* label = nullptr;
    tw.Load([&] {
        GameObject& go = GameObject::Create("no widget here");
        label = &go.AddComponent<LocalizeText>();
    });
    tw.Step();
    // The warning carries the object's name, so the faulty label can be found in a scene; one draw
    // gives one line.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "no widget here"), 1);
    label->uiText = &label->gameObject().AddComponent<engine::Text>();
    // The label was never enabled again, so its text can appear only if the draw without a widget
    // left it registered.
    LanguageEvents::OptionsLanguageChanged().Raise();
    EXPECT_EQ(Shown(*label), " The best monkeys in the galaxy! ");
}
