/*
 * Runs the loaded game in simulated time and opens the mission, check-in and achievement windows
 * one after another, with the plain game screen as a fourth view. The mission rows are prepared
 * once per window shape, since each shape loads a scene of its own; the language loop inside then
 * reuses that state. Window handlers are borrowed from the scene and are valid only while that
 * shape's scene lives. The culture is global and spans the whole run, so it is set first and
 * restored last.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/achievements_ui.hpp"
#include "economy/daily_reward_gem_manager.hpp"
#include "economy/daily_reward_manager.hpp"
#include "economy/daily_reward_ui.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/sys/culture.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/daily_reward_structure.hpp"
#include "localization/device_language.hpp"
#include "support/screenshot_scene.hpp"
#include "ui/daily_reward_gem_ui.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "world/game_manager.hpp"
#include "world/monkey_manager.hpp"

namespace {

// Every text of the reward windows has all its glyphs in every language and fits its box; the
// frames of five languages are written out for a person to look at, in four window shapes.
TEST(RewardScreensScreenshot, TheWindowsReadInEveryLanguageAndWindowShape) {
    const std::string previousCulture = engine::Culture::Current().Name();
    engine::Culture::SetCurrent("en-US");
    const std::string out = test::ScreenshotFolder();
    using L = SystemLanguage;
    for (const test::WindowShape shape : {test::kTall, test::kWide, test::kNarrow, test::kShort}) {
        SCOPED_TRACE(shape.name);
        test::ScreenshotScene scene("rewards", shape);
        engine::TestWorld& tw = scene.tw();
        ASSERT_TRUE(scene.Load());
        GameManager::Instance().SetCurrentDiamonds(12);
        // One requirement done and claimed, the next one done: every look of a row shows (the
        // two done ones with their monkeys' portraits, the third one's monkey still unknown).
        DailyRewardManager& missions = *DailyRewardManager::instance;
        const auto& reqs = missions.CurrentDailyReward()->requiredMonkeys;
        // This is a reference into the live save data, so the entries pushed below are what the
        // game itself reads.
        auto& discovered = GameDataManager::Instance()
                               .PathData()
                               ->MonkeysData()
                               .UnlockedMonkeys()
                               .monkeyReferences;
        for (std::size_t r = 0; r < 2 && r < reqs.size(); ++r) {
            discovered.push_back({reqs[r]->monkeyOrder, 1, 0});
            // One event is raised per monkey asked for: an amount of 3 takes three raises before
            // the requirement counts as done.
            for (int i = 0; i < reqs[r]->amount; ++i)
                MonkeyManager::Instance().MonkeyCreated.Raise(reqs[r]->monkeyOrder);
        }
        // Only the first requirement is claimed; the second stays done but unclaimed, which gives
        // its row a different look.
        missions.ClaimMonkeyReward(reqs[0]->monkeyOrder);
        missions.rewardUI->rewardsRequirimentList[0]->SetReclaimed();
        GameDataManager::Instance().MonkeyExtraData().totalMonkeysMerged = 12;
        tw.Advance(2);

        // A null handler marks the view without a window: it is not opened, closed or checked for
        // glyphs, only drawn.
        struct Screen {
            const char* name;
            GenericPopUpHandler* handler;
        };
        const Screen screens[] = {
            {"hud", nullptr},
            {"missions", missions.rewardUI->handler.get()},
            {"checkin", DailyRewardGemManager::instance->slot->handler.get()},
            {"achievements", engine::FindObjectOfType<Achievements_UI>()->handler.get()},
        };
        for (L language : {L::English, L::Spanish, L::French, L::Portuguese, L::Russian,
                           L::ChineseSimplified, L::ChineseTraditional, L::Japanese, L::German,
                           L::Italian, L::Korean, L::Thai, L::Indonesian}) {
            const std::string tag = test::SwitchLanguage(language);
            SCOPED_TRACE(tag);
            // The glyph check runs in each language, but pictures only for these five: 4 views x 5
            // languages x 4 shapes gives 80 files.
            const bool written =
                tag == "en" || tag == "ja" || tag == "de" || tag == "th" || tag == "ru";
            for (const Screen& s : screens) {
                SCOPED_TRACE(s.name);
                if (s.handler) {
                    s.handler->AnimateEntrance();
                    // The entrance needs time to finish, so the window is checked and drawn a
                    // second later.
                    tw.Advance(1);
                    ASSERT_TRUE(s.handler->activated);
                    test::ExpectAllGlyphs(*s.handler->popup->content, tag);
                } else {
                    tw.Advance(0.1);
                }
                if (written) {
                    EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                        out + "/rewards_" + s.name + "_" + tag + "_" + shape.name + ".png"));
                }
                if (s.handler) {
                    s.handler->AnimateExit();
                    // The exit finishes before the next window opens, so no picture shows two
                    // windows.
                    tw.Advance(1);
                }
            }
        }
        // The count sits inside the shape loop because the log belongs to this shape's world.
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    }
    engine::Culture::SetCurrent(previousCulture);
}

}  // namespace
