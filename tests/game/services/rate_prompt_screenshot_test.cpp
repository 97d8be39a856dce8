#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/device_language.hpp"
#include "localization/language_column_map.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "services/rate_me.hpp"
#include "support/returning_player.hpp"
#include "ui/generic_pop_up.hpp"
#include "ui/generic_pop_up_handler.hpp"

namespace {

// The rate prompt in the game scene: every text has its glyphs, the frames are written out for a
// person to look at, and each answer button is wired to its answer.
TEST(RatePromptScreenshot, ThePromptReadsInEveryLanguageAndWindowShape) {
    const char* dir = std::getenv("PV_TEST_TMP");
    const std::string out = dir ? dir : "/tmp";
    std::filesystem::create_directories(out);
    using L = SystemLanguage;
    struct Shape {
        int w, h;
        const char* name;
    };
    for (const Shape shape : {Shape{720, 1280, "tall"}, Shape{1280, 720, "wide"},
                              Shape{540, 1280, "narrow"}, Shape{720, 1000, "short"}}) {
        SCOPED_TRACE(shape.name);
        engine::TestWorld::Options o;
        o.dataDir = test::ReturningPlayerFolder(std::string("rate_") + shape.name);
        engine::TestWorld tw(o);
        engine::Screen::SetSize(shape.w, shape.h);
        tw.Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
        tw.Advance(2.5);
        RateMe* rate = engine::FindObjectOfType<RateMe>();
        ASSERT_NE(rate, nullptr);
        ASSERT_NE(rate->popUp.get(), nullptr);
        GenericPopUpHandler& handler = *rate->popUp;
        EXPECT_FALSE(handler.activated) << "the prompt starts closed";
        for (L language : {L::English, L::German, L::Japanese, L::Russian, L::Thai}) {
            Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(language));
            const auto tag = std::string(Localization::LanguageColumnMap::LanguageTagOf(
                Localization::LocalizeText::CurrentLanguageIndex()));
            SCOPED_TRACE(tag);
            Localization::LanguageEvents::OptionsLanguageChanged().Raise();
            handler.toggleObject();
            tw.Advance(1);
            ASSERT_TRUE(handler.activated);
            for (const engine::Text* text :
                 handler.popup->content->GetComponentsInChildren<engine::Text>(false)) {
                engine::TextStyle style;
                style.language = tag;
                EXPECT_EQ(engine::TextLayout::MissingGlyphs(text->text(), style), 0)
                    << text->text();
            }
            EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(out + "/rate_prompt_" + tag +
                                                                    "_" + shape.name + ".png"));
            handler.toggleObject();
            tw.Advance(1);
        }
        // The "maybe later" button answers remind-later.
        handler.toggleObject();
        tw.Advance(1);
        engine::Button* later = nullptr;
        for (engine::Button* b : handler.popup->content->GetComponentsInChildren<engine::Button>())
            if (b->name() == "Later") later = b;
        ASSERT_NE(later, nullptr);
        EXPECT_TRUE(later->Press());
        tw.Advance(1);
        EXPECT_FALSE(handler.activated);
        EXPECT_EQ(engine::Prefs::GetInt(RateMe::kMaybeLaterRate, 0), 1);
        EXPECT_EQ(engine::Prefs::GetInt(RateMe::kCanShowRateWindow, 0), 2);
    }
    Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(L::English));
}

}  // namespace
