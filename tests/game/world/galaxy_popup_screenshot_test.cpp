/*
 * Opens the galaxy popup in the game scene and checks its pages in three window shapes and five
 * languages. For each shape a new data folder and world are made and the popup is opened through
 * its button; then each language is set and each page shown, stepped once and inspected. A missing
 * glyph, a picture that can't be saved or a logged error fails the test, but the saved pictures
 * aren't compared with anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.hpp"
#include "engine/render/render_test_support.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/sys/culture.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/device_language.hpp"
#include "localization/language_column_map.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "support/returning_player.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "world/galaxy_pop_up.hpp"
#include "world/game_manager.hpp"

namespace {

// Every page of the galaxy popup has all its glyphs in each language; the frames are written
// out for a person to look at, in a tall, a wide and a narrow window.
TEST(GalaxyPopupScreenshot, EveryPageReadsInEachLanguageAndWindowShape) {
    // The culture is global, so the old one is kept for the last line to put back. Fixing en-US
    // meanwhile keeps culture-dependent formatting the same on different machines.
    const std::string previousCulture = engine::Culture::Current().Name();
    engine::Culture::SetCurrent("en-US");
    struct Shape {
        int w, h;
    };
    for (const Shape shape : {Shape{720, 1280}, Shape{1280, 720}, Shape{540, 1280}}) {
        const std::string size = std::to_string(shape.w) + "x" + std::to_string(shape.h);
        SCOPED_TRACE(size);
        test::DataFolder folder;
        engine::TestWorld::Options o;
        // Written into the folder before the world is made on it, so the load finds a player with
        // that part done.
        test::FinishFirstTutorialPart(folder.str());
        o.dataDir = folder.str();
        engine::TestWorld tw(o);
        engine::Screen::SetSize(shape.w, shape.h);
        tw.Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
        GameManager::Instance().SetCurrentDiamonds(12);
        tw.Advance(2.5);
        engine::GameObject::Find("GalaxyButton")->GetComponent<engine::Button>()->Press();
        tw.Advance(1);
        GalaxyPopup& popup = *GalaxyPopup::instance;
        ASSERT_TRUE(popup.handler->activated);
        using L = SystemLanguage;
        for (L language : {L::English, L::Japanese, L::German, L::Thai, L::Russian}) {
            Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(language));
            // Read from the current language index, so it has to come after the language is set.
            // It names the language for the glyph lookup and in the picture's file name.
            const auto tag = std::string(Localization::LanguageColumnMap::LanguageTagOf(
                Localization::LocalizeText::CurrentLanguageIndex()));
            SCOPED_TRACE(tag);
            // Announced before a page is shown, so texts that listen for the change are up to date
            // when their glyphs are checked.
            Localization::LanguageEvents::OptionsLanguageChanged().Raise();
            for (int page = 0; page <= popup.maxGalaxiesIndex; ++page) {
                popup.currentPopUpIndex = page;
                popup.ShowPopup(true);
                tw.Step();
                for (const engine::Text* text :
                     popup.content->GetComponentsInChildren<engine::Text>(false)) {
                    engine::TextStyle style;
                    style.language = tag;
                    EXPECT_EQ(engine::TextLayout::MissingGlyphs(text->text(), style), 0)
                        << text->text();
                }
                EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(test::TmpPath(
                    "galaxy_" + std::to_string(page) + "_" + tag + "_" + size + ".png")));
            }
        }
        // The half-price page, then the same galaxy owned with its piggy bank.
        Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(L::English));
        Localization::LanguageEvents::OptionsLanguageChanged().Raise();
        GameDataManager& hub = GameDataManager::Instance();
        // Order 20 lies in the second galaxy's range, which turns its page into the half-price
        // one. The order of the two states matters: UnlockPath waits for the second pass, because
        // an owned galaxy no longer offers a discount.
        hub.finalRoomData->TrophyMonkeysData().push_back(20);
        for (const char* state : {"discount", "owned"}) {
            if (std::string(state) == "owned") hub.UnlockPath(1);
            popup.currentPopUpIndex = 1;
            popup.ShowPopup(true);
            tw.Step();
            EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                test::TmpPath(std::string("galaxy_1_") + state + "_" + size + ".png")));
        }
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    }
    engine::Culture::SetCurrent(previousCulture);
}

}  // namespace
