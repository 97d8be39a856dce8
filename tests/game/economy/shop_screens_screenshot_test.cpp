/*
 * Walks through the store, power-up, happy monkey and info windows in the running game, once per
 * language and window shape. Progress and balances are set before the game runs on, then each
 * window is opened, checked for missing glyphs, saved as a picture and closed again. The handlers
 * belong to the scene of the current shape and must not be kept beyond it.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/monkey_store_buttons_controller.hpp"
#include "economy/powerup_store_popup.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/sys/culture.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/path_data.hpp"
#include "localization/device_language.hpp"
#include "support/screenshot_scene.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/happy_monkey_pop_up.hpp"
#include "ui/info_pop_up.hpp"
#include "world/game_manager.hpp"

namespace {

// Every text of an open screen has all its glyphs in every language; the frames are written out
// for a person to look at, in a tall and a wide window.
TEST(ShopScreensScreenshot, TheScreensReadInEveryLanguageAndWindowShape) {
    const std::string previousCulture = engine::Culture::Current().Name();
    // The culture is global, so a fixed one is set for the run and the old one is put back at the
    // end.
    engine::Culture::SetCurrent("en-US");
    const std::string out = test::ScreenshotFolder();
    using L = SystemLanguage;
    for (const test::WindowShape shape : {test::kTall, test::kWide}) {
        SCOPED_TRACE(shape.name);
        test::ScreenshotScene scene("shop", shape);
        engine::TestWorld& tw = scene.tw();
        ASSERT_TRUE(scene.Load());
        GameDataManager::Instance().PathData()->MonkeysData().MaxMonkeyOrder = 9;
        // A nine-digit balance gives the coin display a large number to show.
        GameManager::Instance().SetCurrentCoins(engine::Decimal(123456789));
        GameManager::Instance().SetCurrentDiamonds(12);
        tw.Advance(2.5);
        struct Screen {
            const char* name;
            GenericPopUpHandler* handler;
        };
        InfoPopUp::OpenInfoPopUp(InfoPopUp::kNoConnection);
        tw.Advance(1);
        // The handler is taken after a first opening and closing of the info window; the pointer
        // also serves below to tell this window from the others.
        GenericPopUpHandler* info = InfoPopUp::instance->handler.get();
        info->AnimateExit();
        tw.Advance(1);
        const Screen screens[] = {
            {"store", MonkeyStoreButtonsController::Instance->popupHandler.get()},
            {"powerups", PowerupStorePopup::Instance->handler.get()},
            {"happy", engine::FindObjectOfType<HappyMonkeyPopUp>()->handler.get()},
            {"info", info},
        };
        for (L language : {L::English, L::Spanish, L::French, L::Portuguese, L::Russian,
                           L::ChineseSimplified, L::ChineseTraditional, L::Japanese, L::German,
                           L::Italian, L::Korean, L::Thai, L::Indonesian}) {
            const std::string tag = test::SwitchLanguage(language);
            SCOPED_TRACE(tag);
            for (const Screen& s : screens) {
                SCOPED_TRACE(s.name);
                // The info window is opened with a message kind, so it goes through its own
                // function each time instead of the bare entrance animation.
                if (s.handler == info)
                    InfoPopUp::OpenInfoPopUp(InfoPopUp::kNoConnection);
                else
                    s.handler->AnimateEntrance();
                tw.Advance(1);
                ASSERT_TRUE(s.handler->activated);
                test::ExpectAllGlyphs(*s.handler->popup->content, tag);
                // Language and shape are part of the name, so no picture overwrites another: 4
                // windows x 13 languages x 2 shapes gives 104 files.
                EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                    out + "/shop_" + s.name + "_" + tag + "_" + shape.name + ".png"));
                s.handler->AnimateExit();
                // The window has a second to close, so the next one is drawn without it.
                tw.Advance(1);
            }
        }
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    }
    engine::Culture::SetCurrent(previousCulture);
}

}  // namespace
