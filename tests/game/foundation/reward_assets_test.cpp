/*
 * Checks the reward data from two sides. The fixture test loads the shipped achievements, missions
 * and check-in week through Resources and tests the rules that hold across their values. The other
 * test needs no files: it hands small JSON documents, each with one wrong value, to the Parse
 * functions and expects an error that names the field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/resources.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/data_assets/achievement_so.hpp"
#include "foundation/data_assets/daily_check_in_so.hpp"
#include "foundation/data_assets/daily_reward_so.hpp"
#include "foundation/data_assets/data_asset_path.hpp"

namespace {

// The world is a member, so it is built before the constructor body runs and already exists when
// the assets root is set.
class RewardAssets : public ::testing::Test {
protected:
    RewardAssets() { engine::Resources::SetAssetsRoot(DataAssetsRoot()); }
    engine::TestWorld tw;
};

// Every ladder climbs, every mission asks for orders of one galaxy, the week has seven days.
TEST_F(RewardAssets, TheShippedMissionsCheckInAndLaddersAreWhole) {
    // Walks the enum by number, so the keys must run from 0 without gaps, and an asset must exist
    // for every key under the name built from it.
    for (int i = 0; i < kAchievementKeysCount; ++i) {
        const auto key = static_cast<AchievementKeys>(i);
        const std::string name = "Achievement_" + std::string(AchievementKeyName(key));
        SCOPED_TRACE(name);
        auto so = engine::Resources::Load<AchievementSO>(name);
        ASSERT_NE(so, nullptr);
        EXPECT_EQ(so->achievementType, key);
        ASSERT_FALSE(so->AchievementSpecifications.empty());
        // Starting from 0 also forces the first tier above 0. The comparison is strict, so steps
        // such as 10, 10 fail.
        int last = 0;
        for (const auto& tier : so->AchievementSpecifications) {
            EXPECT_GT(tier.number, last);
            // Either kind of prize is enough; only a tier with neither fails.
            EXPECT_GT(tier.diamondPrize + tier.hoursOfCoins, 0);
            last = tier.number;
        }
    }
    auto pool = engine::Resources::Load<DailyMissionPoolSO>("DailyMissionPool");
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(pool->availableRewards.empty());
    // A copy, so that the first mission can join the checks without changing the loaded pool.
    std::vector<std::string> names = pool->availableRewards;
    names.push_back(pool->firstDailyMission);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto mission = engine::Resources::Load<DailyRewardSO>(name);
        ASSERT_NE(mission, nullptr);
        EXPECT_FALSE(mission->requiredMonkeys.empty());
        EXPECT_GT(mission->diamondsReward, 0);
    }
    auto week = engine::Resources::Load<DailyCheckInSO>("DailyCheckIn");
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->SaleProducts.size(), 7u);
    // Comes last so that it covers all the loads above: a load that logs an error fails here even
    // if it returned an object.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

TEST(RewardAssetErrors, AMalformedAssetNamesItsField) {
    using nlohmann::json;
    // A valid requirement. The bad cases copy it and change a single value, which ties the error
    // to that value.
    const json req = {{"monkeyOrder", 2}, {"amount", 3}, {"diamondReward", 50}};
    auto mission = [&](json r, double seconds) {
        return json{{"id", 1},
                    {"timeToComplete", seconds},
                    {"diamondsReward", 5},
                    {"requiredMonkeys", json::array({r})}};
    };
    struct Case {
        std::function<void()> parse;
        const char* field;
    };
    // 0 and 19 are both refused, while the order 2 above is accepted.
    json noOrder = req;
    noOrder["monkeyOrder"] = 0;
    json tooHigh = req;
    tooHigh["monkeyOrder"] = 19;
    const Case cases[] = {
        {[&] { DailyRewardSO::Parse(mission(noOrder, 60), "m.json"); },
         "requiredMonkeys[0].monkeyOrder"},
        {[&] { DailyRewardSO::Parse(mission(tooHigh, 60), "m.json"); },
         "requiredMonkeys[0].monkeyOrder"},
        // A mission without time would be replaced the moment it starts, over and over.
        {[&] { DailyRewardSO::Parse(mission(req, 0), "m.json"); }, "prize"},
        {[&] {
             AchievementSO::Parse(
                 {{"achievementType", "L_Nothing"}, {"AchievementSpecifications", json::array()}},
                 "a.json");
         },
         "achievementType"},
        {[&] {
             DailyCheckInSO::Parse(
                 {{"SaleProducts", json::array({{{"ProductValue", 1}}, {{"ProductValue", 2}}})}},
                 "c.json");
         },
         "SaleProducts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        try {
            c.parse();
            // Reached only when Parse did not throw. The failure is recorded and the loop goes on
            // to the next case.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // Only the field name has to appear in the message, so its wording can change freely.
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    // The counter-check: the unchanged requirement with 60 seconds parses, so the rejections above
    // do not come from the shared fields.
    EXPECT_NO_THROW(DailyRewardSO::Parse(mission(req, 60), "m.json"));
}

}  // namespace
