/*
 * Checks the shop's data from two sides. The first test loads the real catalogue and follows the
 * store ids of two galaxies into it, comparing each item's room with the room its monkey order
 * implies. The second hands small broken JSON texts to the parser and looks for the path of the
 * offending field in the error.
 */
#include "foundation/data_assets/shop_catalogue_so.hpp"

#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "engine/data/resources.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/data_assets/galaxy_data_so.hpp"

namespace {

// The shipped data keeps the promises the code relies on.
TEST(ShopCatalogue, TheSafeComesFirstAndEveryGalaxysStoreEntryExistsAndFitsItsRoom) {
    engine::TestWorld tw;
    auto catalogue = engine::Resources::Load<ShopCatalogueSO>("ShopCatalogue");
    // The last log entry usually tells why a load failed; back() on an empty log would be
    // undefined, hence the check.
    ASSERT_TRUE(catalogue) << (tw.log().Entries().empty() ? "" : tw.log().Entries().back().text);
    ASSERT_FALSE(catalogue->availablePowerUps.empty());
    EXPECT_EQ(catalogue->availablePowerUps.front()->itemName, "The Safe");
    EXPECT_EQ(catalogue->availablePowerUps.front()->powerUpId, 1);
    std::set<std::string> names;
    for (const auto& p : catalogue->availablePowerUps) {
        EXPECT_FALSE(p->itemDurations.empty()) << p->itemName;
        names.insert(p->itemName);
    }
    // Comparing sets leaves the order of the entries free, apart from the first one checked above.
    EXPECT_EQ(names,
              (std::set<std::string>{"Happy Monkey", "Miracle Of Life", "The Safe", "Speedster"}));
    for (const char* galaxy : {"GalaxyData_01_sd", "GalaxyData_02_sd"}) {
        auto data = engine::Resources::Load<GalaxyDataSO>(galaxy);
        ASSERT_TRUE(data) << galaxy;
        for (int id : data->MonkeyStoreItems) {
            // A null item after the search means that the galaxy sells an id the catalogue does
            // not have. The pointer is borrowed from the catalogue, which outlives the loop.
            const MonkeyItemSO* item = nullptr;
            for (const auto& m : catalogue->availableMonkeyItems)
                if (m->itemID == id) item = m.get();
            ASSERT_NE(item, nullptr) << galaxy << " " << id;
            // Room r of a galaxy holds its orders min + 6r .. min + 6r + 5.
            const int local = item->monkeyOrderToCreate - data->minMonkeyOrder;
            // The division drops the remainder: with a minimum order of 19, order 26 is local 7
            // and belongs to room 1.
            EXPECT_EQ(item->indexOfRoomToCreate, local / 6) << id;
            EXPECT_LE(item->diamondPrice, item->maxDiamondPrice) << id;
        }
    }
}

TEST(ShopCatalogue, ARepeatedIdOrABadFieldNamesTheFieldAndTheFile) {
    // A text that parses gives an empty string, so the searches below fail when no error is
    // thrown. Only runtime_error is caught; JSON that is malformed as such throws another type and
    // ends the test.
    const auto parse = [](const char* text) {
        try {
            ShopCatalogueSO::Parse(nlohmann::json::parse(text), "x.json");
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // The item is valid on its own. Put in twice, only the repeated id is wrong, and the error has
    // to point at the second copy, index 1.
    const std::string item =
        R"({"itemID":1,"monkeyOrderToCreate":1,"basePrice":1,"baseXPrice":0,"diamondPrice":1,)"
        R"("maxDiamondPrice":2,"modifier":1.1,"indexOfRoomToCreate":0})";
    EXPECT_NE(parse(("{\"availableMonkeyItems\":[" + item + "," + item +
                     "],"
                     "\"availablePowerUps\":[]}")
                        .c_str())
                  .find("availableMonkeyItems[1].itemID"),
              std::string::npos);
    // The only bad value is the negative duration, so the path has to reach down to the element
    // inside the list.
    EXPECT_NE(parse(R"({"availableMonkeyItems":[],"availablePowerUps":[{"powerUpId":1,)"
                    R"("itemName":"The Safe","diamondsPrice":1,"itemDurations":[-5],)"
                    R"("isActiveByDefault":true,"canIncreaseTime":true}]})")
                  .find("availablePowerUps[0].itemDurations[0]"),
              std::string::npos);
}

}  // namespace
