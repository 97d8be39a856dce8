/*
 * Builds the real game scene in a test world that has a data folder, then drives it through a
 * chest claim and two pauses. Along the way it inspects the live reminder schedule, and at the end
 * it reads back both files: the analytics log, with one JSON object per line, and the reminders, a
 * single JSON document.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/loot_box_manager.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/local_notifications.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "scenes/game_scene.hpp"
#include "world/game_manager.hpp"

namespace {

// Keeps the order of the file. A blank or malformed line makes the parser throw and so fails the
// test, while a file that can't be opened gives an empty list.
std::vector<std::string> EventNames(const std::string& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        names.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
    return names;
}

// The game scene as it runs: its start, a pause and the quit leave their events and reminders in
// the data folder.
TEST(GamePlatformFiles, TheRunningGameWritesItsEventsAndRemindersToTheDataFolder) {
    engine::TestWorld::Options o;
    o.withDataDir = true;
    engine::TestWorld tw(o);
    tw.Load([] { game::scenes::BuildGameScene(); });
    // Gives loading at most 500 steps; the assert below ends the test if the data still isn't
    // there.
    for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
    ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
    // A chest claimed while playing asks for its reminder; the next pause cancels it.
    GameManager::Instance().SetCurrentDiamonds(3);
    LootBoxManager& chests = *LootBoxManager::instance;
    chests.ReclaimLootBoxWithDiamonds();
    const auto chest = engine::LocalNotifications::Scheduled();
    ASSERT_EQ(chest.size(), 1u);
    EXPECT_EQ(chest[0].body, "New Mystery Chest is available!");
    EXPECT_EQ(chest[0].fireDate,
              engine::DateTime::Now().AddSeconds(static_cast<double>(chests.RemainingTime())));
    tw.Pause();
    tw.Resume(60);
    tw.Pause();
    tw.Resume(0);
    const std::string analytics = tw.dataDir() + "/" + engine::Analytics::kFileName;
    const std::vector<std::string> counters = {"Piggy_Bank_Data", "Flying_Monkey_Data",
                                               "Roulette_Data"};
    std::vector<std::string> expected = {"Start_Game_Hour"};
    // Each pause appends the same three events in the same order, so the log holds 1 + 2 * 3 = 7
    // names.
    for (int pause = 0; pause < 2; ++pause)
        expected.insert(expected.end(), counters.begin(), counters.end());
    EXPECT_EQ(EventNames(analytics), expected);

    std::ifstream in(tw.dataDir() + "/" + engine::LocalNotifications::kFileName);
    const nlohmann::json reminders = nlohmann::json::parse(in);
    // Seven, not fourteen: the second pause replaces the reminders of the first.
    ASSERT_EQ(reminders.at("scheduled").size(), 7u);
    for (const nlohmann::json& r : reminders.at("scheduled"))
        EXPECT_NE(r.at("body").get<std::string>(), "New Mystery Chest is available!");
    EXPECT_TRUE(reminders.at("permissions").at("asked").get<bool>());
}

}  // namespace
