#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "economy/flying_monkey_controller.hpp"
#include "economy/flying_monkey_pop_up.hpp"
#include "economy/loot_box_manager.hpp"
#include "economy/loot_box_ui.hpp"
#include "economy/the_safe_pop_up.hpp"
#include "engine/core/prefs.hpp"
#include "engine/platform/ad_network.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/sys/culture.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/text.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/device_language.hpp"
#include "localization/language_column_map.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "services/ads_controller.hpp"
#include "support/returning_player.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/info_pop_up.hpp"
#include "world/game_manager.hpp"

namespace {

// The piggy bank, the offerwall's screens and the desktop video: every text has its glyphs in
// every language, and the frames are written out for a person to look at.
TEST(RewardScreensScreenshot, TheScreensReadInEveryLanguageAndWindowShape) {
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
        o.dataDir = test::ReturningPlayerFolder(std::string("reward_") + shape.name);
        engine::TestWorld tw(o);
        engine::Screen::SetSize(shape.w, shape.h);
        tw.Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
        tw.Advance(2.5);
        engine::Prefs::SetInt("totalDiamondsRewarded", 25);
        TheSafePopUp& safe = *TheSafePopUp::instance;
        struct Screen {
            const char* name;
            std::function<void()> open;
        };
        auto* chestWindow = engine::FindObjectOfType<LootboxPopUp>();
        ASSERT_NE(chestWindow, nullptr);
        const Screen screens[] = {
            {"piggybank",
             [&] {
                 safe.SetSafeQuantity(engine::Decimal(1234567));
                 safe.EnablePopUp(engine::Decimal(1234567));
             }},
            {"offerwall", [] { InfoPopUp::OpenInfoPopUp(InfoPopUp::kOpenOfferwall); }},
            {"offerwall_success", [] { InfoPopUp::OpenInfoPopUp(InfoPopUp::kSuccessOfferwall); }},
            {"chests", [&] { chestWindow->handler->AnimateEntrance(); }},
        };
        for (L language : {L::English, L::German, L::Japanese, L::Russian, L::Thai}) {
            Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(language));
            const auto tag = std::string(Localization::LanguageColumnMap::LanguageTagOf(
                Localization::LocalizeText::CurrentLanguageIndex()));
            SCOPED_TRACE(tag);
            Localization::LanguageEvents::OptionsLanguageChanged().Raise();
            for (const Screen& s : screens) {
                SCOPED_TRACE(s.name);
                s.open();
                tw.Advance(1);
                const std::string name = s.name;
                GenericPopUpHandler* h = name == "piggybank" ? safe.handler.get()
                                         : name == "chests"  ? chestWindow->handler.get()
                                                             : InfoPopUp::instance->handler.get();
                ASSERT_TRUE(h->activated);
                for (const engine::Text* text :
                     h->popup->content->GetComponentsInChildren<engine::Text>(false)) {
                    engine::TextStyle style;
                    style.language = tag;
                    EXPECT_EQ(engine::TextLayout::MissingGlyphs(text->text(), style), 0)
                        << text->text();
                }
                EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                    out + "/reward_" + s.name + "_" + tag + "_" + shape.name + ".png"));
                h->AnimateExit();
                tw.Advance(1);
            }
            // The loot reward, coins then diamonds.
            for (const int chest : {1, 0}) {
                LootBoxManager::instance->currentLootboxChestIndex = chest;
                GameManager::Instance().SetCurrentDiamonds(3);
                LootBoxManager::instance->ReclaimLootBoxWithDiamonds();
                tw.Advance(1);
                FlyingMonkeyPopUp& loot = *FlyingMonkeyPopUp::Instance;
                ASSERT_TRUE(loot.Showing());
                for (const engine::Text* text :
                     loot.animationParent->GetComponentsInChildren<engine::Text>(false)) {
                    engine::TextStyle style;
                    style.language = tag;
                    EXPECT_EQ(engine::TextLayout::MissingGlyphs(text->text(), style), 0)
                        << text->text();
                }
                EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                    out + "/reward_loot" + std::to_string(chest) + "_" + tag + "_" + shape.name +
                    ".png"));
                loot.Collect();
                tw.Advance(1);
            }
        }
        // The flying monkey on its way across.
        auto* flying = engine::FindObjectOfType<FlyingMonkeyController>();
        ASSERT_NE(flying, nullptr);
        flying->InitFollowPath();
        tw.Advance(3);
        EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(out + "/reward_flyingmonkey_" +
                                                                shape.name + ".png"));
        // The desktop video over the game.
        ASSERT_TRUE(
            AdsController::instance->ShowRewardedVideo(AdsController::AdType::FlyingMonkey));
        tw.Step(30);
        EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(out + "/reward_video_" +
                                                                shape.name + ".png"));
        tw.Step(300);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    }
    engine::Culture::SetCurrent(previousCulture);
}

}  // namespace
