/*
 * Exercises the saved shop state without any screens: the weekly reset of the monkey store, the
 * price steps of its items and the levels of the power-ups. The static data (items and power-ups)
 * is built by hand and passed in, while the shop holds the changing entries, found by id. The
 * current moment is also an argument, so the reset tests choose their own dates and never wait for
 * a clock.
 */
#include "foundation/save/shop_data.hpp"

#include <gtest/gtest.h>

#include "engine/testing/test_world.hpp"
#include "foundation/data_assets/monkey_item_so.hpp"
#include "foundation/data_assets/power_up_item_so.hpp"
#include "foundation/save/daily_reward_extra_data.hpp"

namespace {

using engine::DateTime;
using engine::Decimal;

// The id doubles as the monkey order; the starting growth of 2 is the value the reset test looks
// for.
std::shared_ptr<const MonkeyItemSO> Item(int id, double base, int diamonds, int maxDiamonds) {
    auto m = std::make_shared<MonkeyItemSO>();
    m->itemID = id;
    m->monkeyOrderToCreate = id;
    m->basePrice = base;
    m->baseXPrice = 2;
    m->diamondPrice = diamonds;
    m->maxDiamondPrice = maxDiamonds;
    m->modifier = 1.15;
    return m;
}

TEST(ShopDataReset, NextResetIsTheComingSundayAtMidnight) {
    struct Case {
        DateTime now, next;
    };
    // Midnight on Sunday already belongs to the new week: at exactly 27 December 00:00 the next
    // reset is 3 January, not the same moment.
    const Case cases[] = {
        {DateTime(2026, 12, 26, 23, 59, 0), DateTime(2026, 12, 27)},  // Saturday: a minute on
        {DateTime(2026, 12, 27, 0, 1, 0), DateTime(2027, 1, 3)},      // Sunday: a week on
        {DateTime(2026, 12, 27), DateTime(2027, 1, 3)},               // Sunday at midnight
        {DateTime(2026, 12, 30, 12, 0, 0), DateTime(2027, 1, 3)},     // Wednesday
    };
    for (const Case& c : cases) EXPECT_EQ(ShopData::NextStoreReset(c.now), c.next) << c.now;
}

TEST(ShopDataReset, AFirstLoadCreatesBasePricesAndADueResetRestoresPricesButNotGrowth) {
    engine::TestWorld tw;
    const ShopData::MonkeyItemList items = {Item(1, 100, 5, 7), Item(2, 250, 6, 9)};
    ShopData shop;
    DailyRewardExtraData resets;
    const DateTime saturday(2026, 12, 26, 23, 59, 0);
    // The next reset equals the moment of loading, so a reset is due at once; it moves the date on
    // to Sunday the 27th.
    resets.nextResetTimeMonkeyStore = saturday;  // a new game's default: the load moment
    shop.InitMonkeyItems(items, resets, saturday);
    ASSERT_EQ(shop.MonkeyItems.size(), 2u);
    EXPECT_EQ(shop.GetMonkeyItemById(2)->currentPrice, Decimal(250));
    EXPECT_EQ(shop.GetMonkeyItemById(2)->currentDiamondPrice, 6);
    EXPECT_EQ(shop.GetMonkeyItemById(2)->currentXGrowth, Decimal(2));
    EXPECT_EQ(resets.lastResetTimeMonkeyStore, saturday);
    EXPECT_EQ(resets.nextResetTimeMonkeyStore, DateTime(2026, 12, 27));

    // Bought during the week; not reset before the moment, reset from it on.
    shop.UpdateMonkeyItemPrice(1, Decimal(115), Decimal(0));
    // This lifts the diamond price from 5 to 6, so the reset below has something to undo.
    shop.UpdateMonkeyDiamondPrice(1, items);
    // One second before midnight the reset is not due, and the bought price of 115 has to survive
    // the call.
    shop.InitMonkeyItems(items, resets, DateTime(2026, 12, 26, 23, 59, 59));
    EXPECT_EQ(shop.GetMonkeyItemById(1)->currentPrice, Decimal(115));
    // Now the reset is past due: the coin price returns from 115 to 100 and the diamond price to
    // 5, while the growth stays at the 0 set by the purchase instead of going back to 2.
    shop.InitMonkeyItems(items, resets, DateTime(2026, 12, 27, 0, 1, 0));
    EXPECT_EQ(shop.GetMonkeyItemById(1)->currentPrice, Decimal(100));
    EXPECT_EQ(shop.GetMonkeyItemById(1)->currentDiamondPrice, 5);
    EXPECT_EQ(shop.GetMonkeyItemById(1)->currentXGrowth, Decimal(0));  // kept
    EXPECT_EQ(resets.nextResetTimeMonkeyStore, DateTime(2027, 1, 3));
    EXPECT_EQ(shop.MonkeyItems.size(), 2u);  // entries are only ever added
}

TEST(ShopDataPrices, DiamondPriceStepsUpToItsCapAndAMissingEntryIsCreatedByTheCoinStep) {
    const ShopData::MonkeyItemList items = {Item(1, 100, 5, 7), Item(2, 100, 9, 7)};
    ShopData shop;
    // The shop starts empty, so these coin steps serve to create the entries; the diamond prices
    // are then set by hand.
    for (const auto& i : items) shop.UpdateMonkeyItemPrice(i->itemID, Decimal(1), Decimal(0));
    shop.GetMonkeyItemById(1)->currentDiamondPrice = 5;
    shop.GetMonkeyItemById(2)->currentDiamondPrice = 9;  // above its cap: never rises
    std::vector<int> seen;
    for (int k = 0; k < 4; ++k) {
        // The price is noted before each step, so the list begins with the starting price: 5, 6,
        // 7, and 7 again at the cap.
        seen.push_back(shop.GetMonkeyItemById(1)->currentDiamondPrice);
        shop.UpdateMonkeyDiamondPrice(1, items);
        shop.UpdateMonkeyDiamondPrice(2, items);
    }
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7, 7}));
    EXPECT_EQ(shop.GetMonkeyItemById(2)->currentDiamondPrice, 9);
    shop.UpdateMonkeyDiamondPrice(42, items);  // no entry: nothing
    EXPECT_EQ(shop.GetMonkeyItemById(42), nullptr);
    // Unlike the diamond step above, the coin step creates a missing entry, and it does so without
    // needing an item in the list.
    shop.UpdateMonkeyItemPrice(42, Decimal(7), Decimal(1));
    ASSERT_NE(shop.GetMonkeyItemById(42), nullptr);
    EXPECT_EQ(shop.GetMonkeyItemById(42)->currentPrice, Decimal(7));
}

TEST(ShopDataPowerUps, LevelsCapAtTheLastDurationAndTheSpawnRatioHasAFloor) {
    engine::TestWorld tw;
    PowerUpItemSO p;
    p.powerUpId = 3;
    p.itemName = "Miracle Of Life";
    // The durations are indexed by level, so three of them allow levels 0 to 2. The last one is
    // small on purpose, to fall below the floor of the spawn ratio.
    p.itemDurations = {60, 120, 2};
    p.isActiveByDefault = true;
    PowerUpItemSO empty;
    empty.powerUpId = 9;
    empty.itemName = "Broken";
    ShopData shop;
    shop.InitPowerUpItems(
        {std::make_shared<PowerUpItemSO>(p), std::make_shared<PowerUpItemSO>(empty)});
    ASSERT_EQ(shop.PowerUpItems.size(), 2u);
    // The reference stays bound to the shop's own entry, so the steps below are seen through it.
    const Save::PowerUpItem& e = *shop.GetPowerUpItemById(3);
    EXPECT_EQ(e.currentLevel, 0);
    EXPECT_EQ(e.currentDuration, 60);
    EXPECT_FLOAT_EQ(e.currentRemainingTime, 60);  // active by default
    struct Step {
        int level, duration;
        float ratio;
    };
    // The ratio follows the duration at 120, but for a duration of 2 it stops at 3. The repeated
    // last row shows that a further step at the top level changes nothing.
    for (const Step s : {Step{1, 120, 120}, Step{2, 2, 3}, Step{2, 2, 3}}) {
        shop.UpdatePowerUpItemPrice(p);
        EXPECT_EQ(e.currentLevel, s.level);
        EXPECT_EQ(e.currentDuration, s.duration);
        EXPECT_FLOAT_EQ(e.currentSpawnRatio, s.ratio);
    }
    EXPECT_EQ(e.currentCoinsLevelPrice, 0);
    // No durations: an entry at zero, and a step changes nothing.
    shop.UpdatePowerUpItemPrice(empty);
    EXPECT_EQ(shop.GetPowerUpItemById(9)->currentLevel, 0);
    EXPECT_EQ(shop.GetPowerUpItemById(9)->currentDuration, 0);
    // A step of a power-up without an entry creates one, not running.
    ShopData other;
    // The new entry takes the step at once and starts at level 1, not 0. It has no time remaining
    // although the power-up is active by default; only the initial set-up starts it.
    other.UpdatePowerUpItemPrice(p);
    EXPECT_EQ(other.GetPowerUpItemById(3)->currentLevel, 1);
    EXPECT_FLOAT_EQ(other.GetPowerUpItemById(3)->currentRemainingTime, 0);
}

}  // namespace
