/*
 * Checks how the game picks a language and looks up names and descriptions in it. Several separate
 * states are involved: the labels' current language in LocalizeText, the index kept by
 * LanguageController in the save file, and the language LanguageWizard works out from the device
 * and a forced preference. The tests set one of them and check which results follow and which do
 * not. Where the device language matters, DeviceLocale is created before the TestWorld, so that
 * the world starts with that locale in place.
 */
#include <gtest/gtest.h>

#include "device_locale.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/save_manager.hpp"
#include "localization/device_language.hpp"
#include "localization/language_constants.hpp"
#include "localization/language_controller.hpp"
#include "localization/language_wizard.hpp"
#include "localization/localize_text.hpp"
#include "localization/localize_text_world.hpp"
#include "localization/player_language.hpp"

using namespace Localization;
using engine::Prefs;

namespace {
using LC = LanguageController;
constexpr int kFrench = static_cast<int>(SystemLanguage::French);
}  // namespace

TEST(LanguageController, MonkeyAndPlanetNamesComeFromTheWorldTables) {
    engine::TestWorld tw;
    EXPECT_EQ(LC::GetLocalizedMonkeyName(1), "Albie");
    EXPECT_EQ(LC::GetLocalizedMonkeyName(7), "Bozzo");  // MONKEY_MOON_1
    EXPECT_EQ(LC::GetLocalizedMonkeyName(15), "Monkey McFly");
    EXPECT_EQ(LC::GetLocalizedMonkeyName(36), "M.A.R.I.E.");
    // Orders run from 1 to 36; the values just outside, and a negative one, get the fallback name
    // instead of an error.
    for (int order : {0, 37, -1}) EXPECT_EQ(LC::GetLocalizedMonkeyName(order), "Dada") << order;

    EXPECT_EQ(LC::GetLocalizedMonkeyNameByStringReference("Evolvo"), LC::GetLocalizedMonkeyName(4));
    EXPECT_EQ(LC::GetLocalizedMonkeyNameByStringReference("Moné"), "Moné");
    // The match is case-sensitive: "Evolvo" is found above, "evolvo" is not.
    EXPECT_EQ(LC::GetLocalizedMonkeyNameByStringReference("evolvo"), "Dada");
    EXPECT_EQ(LC::GetLocalizedMonkeyNameByStringReference(""), "Dada");

    EXPECT_EQ(LC::GetLocalizedPlanetName(0, 0), "Earth");
    EXPECT_EQ(LC::GetLocalizedPlanetName(1, 2), "Monkella");
    EXPECT_EQ(LC::GetLocalizedPlanetName(2, 0), "MonkeyPlanet!");
    EXPECT_EQ(LC::GetLocalizedPlanetName(0, -1), "MonkeyPlanet!");
    // Adding these two gives 2^31, one more than a 32-bit int can hold, so the range check must
    // not depend on such a sum.
    EXPECT_EQ(LC::GetLocalizedPlanetName(1 << 30, 1 << 30), "MonkeyPlanet!");

    LocalizeText::SetCurrentLenguage(static_cast<int>(SystemLanguage::Japanese));
    EXPECT_EQ(LC::GetLocalizedMonkeyName(3), "知りたがりのジョー");
    // The key stays the English name whatever the current language is; only the result is
    // translated.
    EXPECT_EQ(LC::GetLocalizedMonkeyNameByStringReference("Curious Joe"), "知りたがりのジョー");
    EXPECT_EQ(LC::GetLocalizedPlanetName(0, 1), "月");
}

// The lookup by English name and the monkey data depend on the tables' English names.
TEST(LanguageController, EveryEnglishTableNameIsFoundByName) {
    engine::TestWorld tw;
    for (int order = 1; order <= 36; ++order) {
        const std::string english = LC::GetLocalizedMonkeyName(order);
        EXPECT_EQ(LC::GetLocalizedMonkeyNameByStringReference(english), english) << order;
    }
}

TEST(LanguageController, DescriptionsArmTheRatePrompt) {
    struct Case {
        int order;
        int maybeLater;        // -1: absent
        int rateWindowBefore;  // -1: absent
        int rateWindowAfter;   // -1: absent
    };
    // With maybeLater at 0, orders 7 and 36 set the window flag to 1 unless it is already 2, which
    // stays. With maybeLater at 1, orders 13 and 20 set it to 1, and 13 does so even over a 2.
    // Order 6, order 13 without maybeLater, and the out-of-range order 0 leave the key absent.
    const Case cases[] = {
        {6, 0, -1, -1}, {7, 0, -1, 1},  {7, 0, 2, 2},  {36, 0, 0, 1},  {13, 0, -1, -1},
        {13, 1, 2, 1},  {20, 1, -1, 1}, {32, 0, 2, 2}, {0, 1, -1, -1},
    };
    for (const Case& c : cases) {
        // A new world for each case, since an absent key is part of the input and a flag left by
        // the case before would spoil it.
        engine::TestWorld tw;
        if (c.maybeLater >= 0) Prefs::SetInt(LC::kMaybeLaterRate, c.maybeLater);
        if (c.rateWindowBefore >= 0) Prefs::SetInt(LC::kCanShowRateWindow, c.rateWindowBefore);
        // The text is ignored here; the call is made for what it does to the preferences.
        LC::GetLocalizedMonkeyDescription(c.order);
        if (c.rateWindowAfter < 0) {
            EXPECT_FALSE(Prefs::HasKey(LC::kCanShowRateWindow)) << c.order;
        } else {
            EXPECT_EQ(Prefs::GetInt(LC::kCanShowRateWindow, -1), c.rateWindowAfter) << c.order;
        }
        // The permission key is not created by the call. The next test shows the other half: when
        // it already exists, its value is changed.
        EXPECT_FALSE(Prefs::HasKey(LC::kCanAskForPermission)) << c.order;
    }
}

TEST(LanguageController, DescriptionTextsAndThePermissionFlag) {
    engine::TestWorld tw;
    // An existing 2 becomes 1 as a side effect of asking for a description.
    Prefs::SetInt(LC::kCanAskForPermission, 2);
    EXPECT_EQ(LC::GetLocalizedMonkeyDescription(4), "Mixes dangerous chemicals for fun.");
    EXPECT_EQ(Prefs::GetInt(LC::kCanAskForPermission), 1);
    EXPECT_EQ(LC::GetLocalizedMonkeyDescription(36), "Spinning records and taking names.");
    EXPECT_EQ(LC::GetLocalizedMonkeyDescription(0), "Plumvale");
    EXPECT_EQ(LC::GetLocalizedMonkeyDescription(37), "Plumvale");
    // One log line for each of the four calls, the two with orders outside the table included.
    EXPECT_EQ(tw.log().Count(" --- GetLocalizedMonkeyDescription ---"), 4);
}

TEST(LanguageController, TheSavedIndexStartsAtTheDeviceLanguageAndWrapsInTheList) {
    DeviceLocale english("en_US.UTF-8");
    engine::TestWorld::Options options;
    options.withDataDir = true;
    engine::TestWorld tw(std::move(options));
    LC* controller = nullptr;
    tw.Load([&] { controller = &engine::GameObject::Create("language").AddComponent<LC>(); });
    ASSERT_EQ(Save::LanguageConstants::LanguagesInfoArray().size(), 2u);
    EXPECT_EQ(Save::LanguageConstants::LanguagesInfoArray()[1].languageName, "Español");
    tw.Step();
    EXPECT_EQ(LC::instance(), controller);
    EXPECT_EQ(controller->currentLanguageIndex(), 10);  // nothing saved: the device's number

    // The list has two entries, so the starting number 10 is already past its end and the first
    // toggle lands on 0. After that the index goes to 1 and, one past the end, back to 0.
    controller->ToggleCurrentLanguage();
    EXPECT_EQ(controller->currentLanguageIndex(), 0);
    controller->ToggleCurrentLanguage();
    EXPECT_EQ(controller->currentLanguageIndex(), 1);
    controller->ToggleCurrentLanguage();
    EXPECT_EQ(controller->currentLanguageIndex(), 0);
    // A negative index also ends up at 0 once UpdateIndex has run.
    controller->ChangeLanguage(-7);
    controller->UpdateIndex();
    EXPECT_EQ(controller->currentLanguageIndex(), 0);

    // The index is in the save file: a new controller reads it back.
    controller->ChangeLanguage(1);
    EXPECT_EQ(Misc::SaveManager::Instance().LoadLanguageIndex(), 1);
    LC& second = engine::GameObject::Create("again").AddComponent<LC>();
    tw.Step();
    EXPECT_EQ(second.currentLanguageIndex(), 1);
    // The newest controller takes over as the instance, although the first one still exists.
    EXPECT_EQ(LC::instance(), &second);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

TEST(LanguageController, StartAnnouncesTheLanguageToTheLabels) {
    DeviceLocale french("fr_FR.UTF-8");
    engine::TestWorld tw;
    LocalizeTextWorld01* label = nullptr;
    tw.Load([&] {
        auto& go = engine::GameObject::Create("label");
        label = &go.AddComponent<LocalizeTextWorld01>();
        label->uiText = &go.AddComponent<engine::Text>();
        engine::GameObject::Create("language").AddComponent<LC>();
    });
    tw.Step();
    // The label drew English at its start (no LocalizeText took the language yet).
    EXPECT_EQ(label->uiText->text(), " Earth ");
    // Must come before the second controller, whose start makes the label draw again. The label
    // itself started a frame ago, so it would not pick up French by starting.
    LocalizeText::SetCurrentLenguage(kFrench);
    engine::GameObject::Create("language 2").AddComponent<LC>();
    tw.Step();
    EXPECT_EQ(label->uiText->text(), " Terre ");
}

TEST(LanguageWizard, FollowsTheForcedLanguageAtEveryCall) {
    DeviceLocale german("de_DE.UTF-8");
    engine::TestWorld tw;
    EXPECT_EQ(LanguageWizard::GetTextOnRow(GameRowId::General_ShortDays), "T");
    EXPECT_EQ(LanguageWizard::CurrentLenguage(), static_cast<int>(SystemLanguage::German));
    // The forced language wins over the German device from the next call on, with no restart and
    // no controller in the scene.
    Prefs::SetInt(PlayerLanguage::kForcedLanguageKey, kFrench);
    EXPECT_EQ(LanguageWizard::GetTextOnRow(GameRowId::General_ShortDays), "j");
    EXPECT_EQ(LanguageWizard::GetTextOnRow(TrophyRowId::COLLECTIBLE_THEATER), "Théâtre");
    EXPECT_EQ(LocalizeText::CurrentLenguage(), 0);  // the labels' language did not move
    EXPECT_TRUE(LanguageWizard::updateSystemLenguage());
}

TEST(LanguageController, ADamagedSaveFileFallsBackToTheDeviceLanguage) {
    DeviceLocale thai("th_TH.UTF-8");
    engine::TestWorld::Options options;
    options.withDataDir = true;
    engine::TestWorld tw(std::move(options));
    // The damaged file has to be in place before the scene loads, because the controller reads its
    // index when it starts.
    ASSERT_TRUE(
        engine::WriteFileAtomic(Misc::SaveManager::Instance().GetFileName(), "not a save file"));
    LC* controller = nullptr;
    tw.Load([&] { controller = &engine::GameObject::Create("language").AddComponent<LC>(); });
    tw.Step();
    EXPECT_EQ(controller->currentLanguageIndex(), static_cast<int>(SystemLanguage::Thai));
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "has damage"), 1);
    controller->ToggleCurrentLanguage();  // saving over it neither throws nor stops the toggle
    // The Thai device number lies past the end of the two-entry list, so the toggle wraps to 0.
    EXPECT_EQ(controller->currentLanguageIndex(), 0);
}
