#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "economy/monkey_store_buttons_controller.hpp"
#include "economy/powerup_store_popup.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/sys/culture.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/text.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/path_data.hpp"
#include "localization/device_language.hpp"
#include "localization/language_column_map.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/happy_monkey_pop_up.hpp"
#include "ui/info_pop_up.hpp"
#include "world/game_manager.hpp"

namespace {

// Every text of an open screen has all its glyphs in every language; the frames are written out
// for a person to look at, in a tall and a wide window.
TEST(ShopScreensScreenshot, TheScreensReadInEveryLanguageAndWindowShape) {
    const std::string previousCulture = engine::Culture::Current().Name();
    engine::Culture::SetCurrent("en-US");
    const char* dir = std::getenv("PV_TEST_TMP");
    const std::string out = dir ? dir : "/tmp";
    std::filesystem::create_directories(out);
    using L = SystemLanguage;
    struct Shape {
        int w, h;
        const char* name;
    };
    for (const Shape shape : {Shape{720, 1280, "tall"}, Shape{1280, 720, "wide"}}) {
        SCOPED_TRACE(shape.name);
        engine::TestWorld::Options o;
        o.withDataDir = true;
        engine::TestWorld tw(o);
        engine::Screen::SetSize(shape.w, shape.h);
        tw.Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
        GameDataManager::Instance().PathData()->MonkeysData().MaxMonkeyOrder = 9;
        GameManager::Instance().SetCurrentCoins(engine::Decimal(123456789));
        GameManager::Instance().SetCurrentDiamonds(12);
        tw.Advance(2.5);
        struct Screen {
            const char* name;
            GenericPopUpHandler* handler;
        };
        InfoPopUp::OpenInfoPopUp(InfoPopUp::kNoConnection);
        tw.Advance(1);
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
            Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(language));
            const auto tag = std::string(Localization::LanguageColumnMap::LanguageTagOf(
                Localization::LocalizeText::CurrentLanguageIndex()));
            SCOPED_TRACE(tag);
            Localization::LanguageEvents::OptionsLanguageChanged().Raise();
            for (const Screen& s : screens) {
                SCOPED_TRACE(s.name);
                if (s.handler == info)
                    InfoPopUp::OpenInfoPopUp(InfoPopUp::kNoConnection);
                else
                    s.handler->AnimateEntrance();
                tw.Advance(1);
                ASSERT_TRUE(s.handler->activated);
                for (const engine::Text* text :
                     s.handler->popup->content->GetComponentsInChildren<engine::Text>(false)) {
                    engine::TextStyle style;
                    style.language = tag;
                    EXPECT_EQ(engine::TextLayout::MissingGlyphs(text->text(), style), 0)
                        << text->text();
                }
                EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                    out + "/shop_" + s.name + "_" + tag + "_" + shape.name + ".png"));
                s.handler->AnimateExit();
                tw.Advance(1);
            }
        }
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    }
    engine::Culture::SetCurrent(previousCulture);
}

}  // namespace
