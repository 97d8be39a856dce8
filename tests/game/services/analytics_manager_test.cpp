/*
 * Sends events through the static analytics calls inside a test world and checks the result in two
 * places: the list of sent events held in memory, and the JSON lines written to the data folder.
 * The tutorial tests are sequences, because the name sent for a step depends on the phase flags
 * that earlier calls left in the preferences. Reading the names also empties the list, so a check
 * sees what was sent since the one before. The test framework builds the fixture anew for each
 * test, and the world with it, so the phases start from the beginning.
 */
#include "services/analytics_manager.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/prefs.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/testing/test_world.hpp"

namespace {

class AnalyticsManagerTest : public ::testing::Test {
protected:
    static engine::TestWorld::Options Fresh() {
        engine::TestWorld::Options o;
        o.withDataDir = true;
        return o;
    }
    // The names sent since the last call.
    std::vector<std::string> Names() {
        // The list is cleared after copying, so a second call straight away returns an empty
        // vector.
        std::vector<std::string> names;
        for (const engine::AnalyticsEvent& e : engine::Analytics::Sent()) names.push_back(e.name);
        engine::Analytics::ClearSent();
        return names;
    }
    engine::TestWorld tw{Fresh()};
};

TEST_F(AnalyticsManagerTest, TheTutorialFunnelRunsItsFourPhasesOncePerDevice) {
    // One call in the sequence: the step passed in, the event name expected from it, and the
    // preference key that must read 1 afterwards. A null key means no flag is checked.
    struct Step {
        int step;
        const char* sent;  // empty: nothing
        const char* closes;
    };
    // The rows depend on their order. Step 21 sends TutorialEvent_16 and closes the first phase,
    // so the same step again sends nothing. Step 0 gives TutorialEvent_12, then 20, then 21 as the
    // phases advance, and nothing once the fourth is closed.
    const Step steps[] = {
        {1, "", nullptr},
        {2, "TutorialEvent_01", nullptr},
        {0, "TutorialEvent_12", nullptr},  // a part ended, the first phase goes on
        {5, "", nullptr},
        {21, "TutorialEvent_16", "TutorialBrask_FirstPhase"},
        {21, "", nullptr},
        {1, "", nullptr},
        {4, "TutorialEvent_19", nullptr},
        {0, "TutorialEvent_20", "TutorialBrask_SecondPhase"},
        {1, "", nullptr},
        {0, "TutorialEvent_21", nullptr},
        {5, "TutorialEvent_25", "TutorialBrask_ThirdPhase"},
        {1, "TutorialEvent_26", "TutorialBrask_FourthPhase"},
        {2, "", nullptr},
        {0, "", nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(s.step) + " expecting " + s.sent);
        AnalyticsManager::TutorialGameEvent(s.step);
        const std::vector<std::string> sent = Names();
        // The first character decides: an empty text must become an empty vector, since a vector
        // holding one empty name would not equal it.
        EXPECT_EQ(sent, *s.sent ? std::vector<std::string>{s.sent} : std::vector<std::string>{});
        if (s.closes) {
            EXPECT_EQ(engine::Prefs::GetInt(s.closes, 0), 1);
        }
    }
}

TEST_F(AnalyticsManagerTest, AClosingStepFirstOnAFreshDeviceMovesToTheSecondTable) {
    // Step 21 closes the first phase with no earlier step seen. Step 2 then gives
    // TutorialEvent_17, where an open first phase would give TutorialEvent_01.
    AnalyticsManager::TutorialGameEvent(21);
    AnalyticsManager::TutorialGameEvent(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"TutorialEvent_16", "TutorialEvent_17"}));
    EXPECT_FALSE(engine::Prefs::HasKey("TutorialBrask_SecondPhase"));
}

TEST_F(AnalyticsManagerTest, DiscoveredOrdersHaveAtLeastTwoDigits) {
    // The number is padded, not cut: 5 becomes 05, while 123 keeps its three digits.
    const std::pair<int, const char*> cases[] = {{5, "Unlock_Monkey_05"},
                                                 {36, "Unlock_Monkey_36"},
                                                 {10, "Unlock_Monkey_10"},
                                                 {0, "Unlock_Monkey_00"},
                                                 {123, "Unlock_Monkey_123"}};
    for (const auto& [order, name] : cases) {
        AnalyticsManager::NewMonkeyUnlockedEvent(order);
        EXPECT_EQ(Names(), std::vector<std::string>{name});
    }
}

TEST_F(AnalyticsManagerTest, EachEventReachesTheFileWithItsFixedNamesAndTypedValues) {
    tw.clock().SetFixedOffsetSeconds(0);
    // The hour is taken from the world's clock, so the expected text below needs no fixed time of
    // day.
    const engine::DateTime now = engine::DateTime::Now();
    AnalyticsManager::PiggyBankData(3, 1);
    AnalyticsManager::FlyingMonkeyData(4, 2);
    AnalyticsManager::RouletteData(5, 0);
    AnalyticsManager::FinalRoomUnlockedObjects("01_GalaxyOne", 6);
    AnalyticsManager::PurchasedGalaxies("02_GalaxyTwo");
    AnalyticsManager::StartGameHour();
    AnalyticsManager::DailyRewardClaimed(3);
    AnalyticsManager::LootboxClaimedReward("TreasureChest", true);
    CustomAnaliticsEvents::ShowCrossPromo("Orbit");
    CustomAnaliticsEvents::ClickCrossPromo("Orbit");
    CustomAnaliticsEvents::ShowBannersPromo();
    CustomAnaliticsEvents::ClickBannerPromo("Comet");
    const std::string hour = std::to_string(now.Hour());
    // One line per call, in call order, with the parameter names sorted and numbers and booleans
    // unquoted. The sorting can reverse the arguments: PiggyBankData(3, 1) writes times_duplicated
    // 1 before times_used 3.
    const std::vector<std::string> expected = {
        R"({"event":"Piggy_Bank_Data","parameters":{"times_duplicated":1,"times_used":3}})",
        R"({"event":"Flying_Monkey_Data","parameters":{"times_appear":4,"times_seen_ad":2}})",
        R"({"event":"Roulette_Data","parameters":{"times_appear":5,"times_seen_ad":0}})",
        R"({"event":"Final_Room_Data","parameters":{"galaxy_name":"01_GalaxyOne","objects_unlocked":6}})",
        R"({"event":"Purchased_Galaxies","parameters":{"galaxy_name":"02_GalaxyTwo"}})",
        R"({"event":"Start_Game_Hour","parameters":{"start_game_hour":)" + hour + "}}",
        R"({"event":"Daily_Reward_Claimed","parameters":{"day_claimed":3}})",
        R"({"event":"Lootbox_Data","parameters":{"lootbox_type":"TreasureChest","sawAd":true}})",
        R"({"event":"Cross Promo Show","parameters":{"Game Name":"Orbit"}})",
        R"({"event":"Cross Promo Click","parameters":{"Game Name":"Orbit"}})",
        R"({"event":"Banners Promo Show","parameters":{}})",
        R"({"event":"Banner Promo Click","parameters":{"Game Name":"Comet"}})",
    };
    std::ifstream in(tw.dataDir() + "/" + engine::Analytics::kFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The whole list is compared, so an extra, missing or reordered line fails too.
    EXPECT_EQ(lines, expected);
}

}  // namespace
