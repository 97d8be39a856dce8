/*
 * Loads the shipped data assets through the engine's resource loader and checks the rules that tie
 * their entries together: monkey order, galaxy, pay, art, store ranges and reward counts. The
 * fixture points the loader at the game's asset folder, and the tests then load assets by bare
 * name. Problems that do not stop a load are caught by counting errors in the test world's log.
 * The last test instead parses JSON built in memory, to see a bad chance table refused.
 */
#include <gtest/gtest.h>

#include "engine/data/resources.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/data_assets/data_asset_path.hpp"
#include "foundation/data_assets/galaxy_data_so.hpp"
#include "foundation/data_assets/global_data_so.hpp"
#include "foundation/data_assets/rewards_data.hpp"
#include "localization/language_controller.hpp"

namespace {

class DataAssets : public ::testing::Test {
protected:
    // Members are built before this body runs, so the root is set with the test world already in
    // place and before a test loads its first asset.
    DataAssets() { engine::Resources::SetAssetsRoot(DataAssetsRoot()); }
    engine::TestWorld tw;
};

TEST_F(DataAssets, BothGlobalAssetsHoldTheWholeCatalogue) {
    for (const char* name : {"GlobalData_sd", "GlobalData_hd"}) {
        SCOPED_TRACE(name);
        auto data = engine::Resources::Load<GlobalDataSO>(name);
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->allMonkeyList.size(), 36u);
        for (int i = 0; i < 36; ++i) {
            const MonkeySO& m = *data->allMonkeyList[i];
            EXPECT_EQ(m.order, i + 1);
            // Eighteen monkeys to a galaxy: index 17 (order 18) is in galaxy 0 and index 18 (order
            // 19) in galaxy 1.
            EXPECT_EQ(m.galaxyId, i / 18);
            EXPECT_EQ(m.special, m.order % 6 == 0);
            // The English name is the key other features find the monkey by.
            EXPECT_EQ(Localization::LanguageController::GetLocalizedMonkeyNameByStringReference(
                          m.monkeyName),
                      Localization::LanguageController::GetLocalizedMonkeyName(m.order))
                << m.monkeyName;
            // A merge must pay more than the two monkeys it takes.
            if (i % 18 != 0) {
                // The first monkey of each galaxy is skipped, as the one before it is missing or
                // belongs to another galaxy. After a monkey paying 5, the next must pay more than
                // 10.
                EXPECT_GT(m.coinsPerSecond, 2 * data->allMonkeyList[i - 1]->coinsPerSecond);
            }
        }
    }
}

// Every monkey's own picture and portrait (mission rows, the book, the wheel, the new-monkey
// card) is art the game has, at both display scales.
TEST_F(DataAssets, EveryMonkeysPictureAndPortraitIsArtTheGameHas) {
    for (const char* name : {"GlobalData_sd", "GlobalData_hd"}) {
        SCOPED_TRACE(name);
        auto data = engine::Resources::Load<GlobalDataSO>(name);
        ASSERT_NE(data, nullptr);
        for (const auto& m : data->allMonkeyList) {
            for (const std::string* art : {&m->sprite, &m->portraitImage}) {
                EXPECT_TRUE(engine::SpriteLibrary::Exists(*art)) << m->order << ": " << *art;
                engine::SpriteLibrary::Load(*art);  // paints the document: a fault is logged
            }
        }
    }
    // Checked after both assets, so one count covers every load above.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error, "Missing art"), 0);
}

TEST_F(DataAssets, GalaxyAssetsStartAtTheirLowestOrders) {
    // The second galaxy starts at 19 because the first takes orders 1 to 18.
    const std::pair<const char*, int> cases[] = {{"GalaxyData_01_sd", 1},
                                                 {"GalaxyData_01_hd", 1},
                                                 {"GalaxyData_02_sd", 19},
                                                 {"GalaxyData_02_hd", 19}};
    for (const auto& [name, low] : cases) {
        SCOPED_TRACE(name);
        auto data = engine::Resources::Load<GalaxyDataSO>(name);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->minMonkeyOrder, low);
        EXPECT_EQ(data->RoomBackgrounds.size(), 3u);
        for (int order : data->MonkeyStoreItems) {
            EXPECT_GE(order, low);
            // The upper bound is exclusive: the second galaxy's store may hold orders 19 to 36.
            EXPECT_LT(order, low + 18);
        }
    }
    // The reward popup's two assets, the second for the second galaxy.
    for (const char* name : {"RewardsData", "RewardsData_02"}) {
        SCOPED_TRACE(name);
        auto rewards = engine::Resources::Load<RewardsData>(name);
        ASSERT_NE(rewards, nullptr);
        EXPECT_EQ(rewards->possibleRewards.size(), static_cast<std::size_t>(kRewardsEnumCount));
    }
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(DataAssets, TapChancesMustAddUpToAHundred) {
    // The chances are 70 and 20, so they reach only 90. Their pairs start with numbers, so the
    // JSON library keeps them as arrays instead of making an object.
    const nlohmann::json monkey = {
        {"order", 1},       {"coinsPerSecond", 1}, {"coinTapProb", {{1, 70}, {2, 20}}},
        {"special", false}, {"monkeyName", "A"},   {"galaxyId", 0},
        {"sprite", ""},     {"portraitImage", ""}, {"coinIcon", ""},
        {"planetIcon", ""}, {"cardImage", ""}};
    const nlohmann::json global = {{"finalRoomMusic", ""},
                                   {"FinalRoomBackgrounds", nlohmann::json::array()},
                                   {"allMonkeyList", {monkey}}};
    try {
        GlobalDataSO::Parse(global, "g.json");
        // Reached only if Parse returns without throwing.
        ADD_FAILURE() << "accepted chances adding up to 90";
    } catch (const std::runtime_error& e) {
        // The whole text is compared, so the error must name both the file passed to Parse and the
        // path to the faulty field.
        EXPECT_STREQ(
            e.what(),
            "Data asset 'g.json': chances not adding up to 100 in allMonkeyList[0].coinTapProb");
    }
}

}  // namespace
