/*
 * Walks the reward screens of a loaded scene in two window shapes and saves a frame of each. A
 * small table pairs four popup screens with the call that opens them, and the language loop runs
 * through it, followed by two loot rewards. The flying monkey and the rewarded video come last,
 * once per shape, in whatever language the loop ended on. The screens share one scene, so each
 * popup is closed or collected before the next opens.
 */
#include <gtest/gtest.h>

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
#include "engine/sys/culture.hpp"
#include "engine/testing/test_world.hpp"
#include "localization/device_language.hpp"
#include "services/ads_controller.hpp"
#include "support/screenshot_scene.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/info_pop_up.hpp"
#include "world/game_manager.hpp"

namespace {

// The piggy bank, the offerwall's screens and the desktop video: every text has its glyphs in
// every language, and the frames are written out for a person to look at.
TEST(RewardScreensScreenshot, TheScreensReadInEveryLanguageAndWindowShape) {
    // The current culture is global to the process, so it is kept here and put back at the end. A
    // fixed culture keeps number formatting the same on every machine.
    const std::string previousCulture = engine::Culture::Current().Name();
    engine::Culture::SetCurrent("en-US");
    const std::string out = test::ScreenshotFolder();
    using L = SystemLanguage;
    for (const test::WindowShape shape : {test::kTall, test::kWide}) {
        SCOPED_TRACE(shape.name);
        test::ScreenshotScene scene("reward", shape);
        engine::TestWorld& tw = scene.tw();
        ASSERT_TRUE(scene.Load());
        tw.Advance(2.5);
        engine::Prefs::SetInt("totalDiamondsRewarded", 25);
        TheSafePopUp& safe = *TheSafePopUp::instance;
        struct Screen {
            const char* name;
            std::function<void()> open;
        };
        auto* chestWindow = engine::FindObjectOfType<LootboxPopUp>();
        ASSERT_NE(chestWindow, nullptr);
        // The lambdas capture safe and chestWindow by reference, and both belong to this shape's
        // scene, so the table is built anew for every shape.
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
            const std::string tag = test::SwitchLanguage(language);
            SCOPED_TRACE(tag);
            for (const Screen& s : screens) {
                SCOPED_TRACE(s.name);
                s.open();
                tw.Advance(1);
                // Made a std::string so that the comparisons below compare text and not pointers.
                const std::string name = s.name;
                // The two offerwall entries share the info popup's handler, which is why they need
                // no case of their own.
                GenericPopUpHandler* h = name == "piggybank" ? safe.handler.get()
                                         : name == "chests"  ? chestWindow->handler.get()
                                                             : InfoPopUp::instance->handler.get();
                ASSERT_TRUE(h->activated);
                test::ExpectAllGlyphs(*h->popup->content, tag);
                EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                    out + "/reward_" + s.name + "_" + tag + "_" + shape.name + ".png"));
                // Closing and then advancing a second leaves the view clear, so the next screen's
                // frame does not show this one.
                h->AnimateExit();
                tw.Advance(1);
            }
            // The loot reward, coins then diamonds.
            for (const int chest : {1, 0}) {
                LootBoxManager::instance->currentLootboxChestIndex = chest;
                // Set again for each chest, so the second reclaim starts from 3 whatever the first
                // one did to the balance.
                GameManager::Instance().SetCurrentDiamonds(3);
                LootBoxManager::instance->ReclaimLootBoxWithDiamonds();
                tw.Advance(1);
                FlyingMonkeyPopUp& loot = *FlyingMonkeyPopUp::Instance;
                ASSERT_TRUE(loot.Showing());
                test::ExpectAllGlyphs(*loot.animationParent, tag);
                EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                    out + "/reward_loot" + std::to_string(chest) + "_" + tag + "_" + shape.name +
                    ".png"));
                // Collecting ends this reward before the next chest index is reclaimed through the
                // same popup instance.
                loot.Collect();
                tw.Advance(1);
            }
        }
        // The flying monkey on its way across.
        auto* flying = engine::FindObjectOfType<FlyingMonkeyController>();
        ASSERT_NE(flying, nullptr);
        flying->InitFollowPath();
        // Three seconds into the path, so the frame is taken during the flight and not at its
        // start.
        tw.Advance(3);
        EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(out + "/reward_flyingmonkey_" +
                                                                shape.name + ".png"));
        // The desktop video over the game.
        ASSERT_TRUE(
            AdsController::instance->ShowRewardedVideo(AdsController::AdType::FlyingMonkey));
        // Thirty steps in, the frame is taken; the 300 steps that follow give the video time to
        // finish. A time scale of 1 afterwards shows that the game is running at normal speed
        // again.
        tw.Step(30);
        EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(out + "/reward_video_" +
                                                                shape.name + ".png"));
        tw.Step(300);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        // Counted inside the loop, so an error is reported under the shape that logged it.
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    }
    engine::Culture::SetCurrent(previousCulture);
}

}  // namespace
