/*
 * Buys monkeys and power-ups through ShopManager in a loaded world and checks what reaches the
 * balances, the saved entries, the room boxes and the running effects. Catalogue items hold the
 * fixed side, such as base price and list of durations; the entries in ShopData hold what moves,
 * such as current price, level and time left. A running effect also has its own live time beside
 * the saved one, so tests that stage a state set or reset both. Absence is staged by moving
 * ExitPathTime back or by pausing and resuming tw.
 */
#include <gtest/gtest.h>

#include "economy/modifier_effect.hpp"
#include "economy/modifiers_control.hpp"
#include "economy/modifiers_shop.hpp"
#include "economy/monkey_shop.hpp"
#include "economy/shop_manager.hpp"
#include "foundation/save/path_data.hpp"
#include "game/economy/power_up_support.hpp"
#include "game/world/world_fixture.hpp"

namespace {

using engine::Decimal;

class ShopsTest : public WorldFixture {
protected:
    ShopManager& shops() { return ShopManager::Instance(); }
    MonkeyShop& store() { return *shops().tiendaMonos; }
    ModifiersShop& powerUps() { return *shops().modifierShop; }
    ShopData& shopData() { return hub().PathData()->ShopData(); }
    // Uses EXPECT because ASSERT cannot return from a function with a result. A wrong name is
    // therefore reported, but the null pointer still goes to the caller.
    std::shared_ptr<const PowerUpItemSO> PowerUp(std::string_view name) {
        auto p = powerUps().FindPowerUp(name);
        EXPECT_TRUE(p) << name;
        return p;
    }
    // Returns a reference into the save itself, so assigning to its fields stages a state. The
    // name must exist and have an entry, since both pointers are followed unchecked.
    Save::PowerUpItem& Entry(std::string_view name) {
        return *shopData().GetPowerUpItemById(PowerUp(name)->powerUpId);
    }
    // A store item of order 2 for room 0 with the given prices, in the store's catalogue.
    MonkeyItemSO& AddItem(int id, double base, int diamonds, int maxDiamonds, int room = 0,
                          int order = 2) {
        auto m = std::make_shared<MonkeyItemSO>();
        m->itemID = id;
        m->monkeyOrderToCreate = order;
        m->basePrice = base;
        m->diamondPrice = diamonds;
        m->maxDiamondPrice = maxDiamonds;
        m->modifier = 1.15;
        m->indexOfRoomToCreate = room;
        // The catalogue shares ownership and the item lives on the heap, so the returned reference
        // stays good when later calls grow the vector. No saved entry is made here; a test that
        // needs one creates it or lets a purchase do so.
        store().availableMonkeyItems.push_back(m);
        return *m;
    }
    std::size_t Boxes(int r) { return room(r).RoomSaveData().monkeyBoxes.size(); }
    int Bought() { return hub().MonkeyExtraData().totalMonkeysBought; }
    // Puts the exit time the given number of seconds before the engine's present, which is how the
    // code under test measures an absence.
    void Away(double seconds) {
        hub().PathData()->ExitPathTime =
            engine::DateTime::Now() - engine::TimeSpan::FromSeconds(seconds);
    }
};

TEST_F(ShopsTest, TheFirstLoadCreatesEveryEntryAndTheDataSetsTheIncubatorAndTheSafe) {
    EXPECT_EQ(shopData().MonkeyItems.size(), store().availableMonkeyItems.size());
    // Fatal on a mismatch, ahead of the front() call below, which needs a list that is not empty.
    ASSERT_EQ(shopData().PowerUpItems.size(), powerUps().availablePowerUps.size());
    EXPECT_EQ(shopData().PowerUpItems.front()->id, ModifiersControl::kTheSafeId);
    // A new galaxy is at level 0, so the first listed duration is the spawn time.
    EXPECT_FLOAT_EQ(modifiers().GetMiracleOfLifeSpawnTime(),
                    static_cast<float>(PowerUp("Miracle Of Life")->itemDurations.front()));
    EXPECT_TRUE(modifiers().IsTheSafeActive());  // running by default
    EXPECT_EQ(modifiers().GetSecondsTheSafeWasActive(), 0);
}

TEST_F(ShopsTest, CoinPricesGrowByTheModifierAndAStoredZeroChargesTheBasePrice) {
    const MonkeyItemSO& item = AddItem(100, 100, 5, 7);
    const MonkeyItemSO& free = AddItem(101, 50, 5, 7);
    // Creates the saved entries: one at its base price, the other at a stored price of 0, which is
    // kept apart from having no entry at all.
    shopData().UpdateMonkeyItemPrice(100, Decimal(100), Decimal(0));
    shopData().UpdateMonkeyItemPrice(101, Decimal(0), Decimal(0));
    GameManager::Instance().SetCurrentCoins(Decimal(1000));
    struct Step {
        const MonkeyItemSO* item;
        const char *coinsAfter, *storedAfter;
    };
    // The first item costs 100, then 100 * 1.15 = 115, and is left at 132.25. The second charges
    // its base price of 50 both times, because 0 times the modifier stays 0 and the stored price
    // never starts to grow.
    const Step steps[] = {
        {&item, "900", "115"}, {&item, "785", "132.25"}, {&free, "735", "0"}, {&free, "685", "0"}};
    for (const Step& s : steps) {
        EXPECT_TRUE(shops().CanBuyMonkey(*s.item));
        ASSERT_TRUE(shops().buyMonkey(*s.item));
        // Expected amounts are parsed from text, so a value like 132.25 is compared as a Decimal
        // without passing through a double.
        EXPECT_EQ(coins(), Decimal::Parse(s.coinsAfter).value());
        EXPECT_EQ(shopData().GetMonkeyItemById(s.item->itemID)->currentPrice,
                  Decimal::Parse(s.storedAfter).value());
    }
    EXPECT_EQ(Boxes(0), 4u);
    EXPECT_EQ(room(0).RoomSaveData().monkeyBoxes.back().monkeyOrder, 2);
    EXPECT_EQ(Bought(), 4);
    // Too poor: refused, nothing changes.
    GameManager::Instance().SetCurrentCoins(Decimal(100));
    // The first item now asks 132.25, more than the 100 coins at hand.
    EXPECT_FALSE(shops().CanBuyMonkey(item));
    EXPECT_FALSE(shops().buyMonkey(item));
    EXPECT_EQ(coins(), Decimal(100));
    EXPECT_EQ(Boxes(0), 4u);
}

TEST_F(ShopsTest, DiamondPricesRiseByOneUpToTheCap) {
    const MonkeyItemSO& item = AddItem(100, 100, 5, 7);
    shopData().UpdateMonkeyItemPrice(100, Decimal(100), Decimal(0));
    // The line above has made the entry, so the pointer can be followed here to set the starting
    // diamond price.
    shopData().GetMonkeyItemById(100)->currentDiamondPrice = 5;
    GameManager::Instance().SetCurrentDiamonds(100);
    std::vector<int> charged;
    for (int k = 0; k < 4; ++k) {
        const int before = hub().CurrentDiamonds;
        ASSERT_TRUE(shops().BuyMonkeyWithDiamonds(item));
        charged.push_back(before - hub().CurrentDiamonds);
    }
    // The price is charged first and raised afterwards: 5, 6, 7, then 7 again because
    // maxDiamondPrice is 7.
    EXPECT_EQ(charged, (std::vector<int>{5, 6, 7, 7}));
    // One below the capped price, so both the query and the purchase must say no.
    GameManager::Instance().SetCurrentDiamonds(6);
    EXPECT_FALSE(shops().CanBuyMonkeyWithDiamonds(item));
    EXPECT_FALSE(shops().BuyMonkeyWithDiamonds(item));
    EXPECT_EQ(hub().CurrentDiamonds, 6);
}

TEST_F(ShopsTest, AMissingEntryIsPricedAtBaseAndAnUnplaceableBoxChargesNothing) {
    const MonkeyItemSO& noEntry = AddItem(200, 80, 4, 6);
    // Two ways to be unplaceable: an order that room 0 does not take, and a room index with no
    // room behind it.
    const MonkeyItemSO& wrongRoom = AddItem(201, 10, 1, 2, /*room=*/0, /*order=*/9);
    const MonkeyItemSO& noRoom = AddItem(202, 10, 1, 2, /*room=*/9);
    // Makes sure item 200 has no entry, whatever the world set up before.
    std::erase_if(shopData().MonkeyItems, [](const auto& e) { return e->id == 200; });
    GameManager::Instance().SetCurrentCoins(Decimal(1000));
    GameManager::Instance().SetCurrentDiamonds(50);
    EXPECT_EQ(store().CoinPrice(noEntry), Decimal(80));
    ASSERT_TRUE(shops().buyMonkey(noEntry));
    EXPECT_EQ(coins(), Decimal(920));
    ASSERT_NE(shopData().GetMonkeyItemById(200), nullptr);
    // The purchase creates the missing entry and applies the price step at once: 80 * 1.15 = 92.
    EXPECT_EQ(shopData().GetMonkeyItemById(200)->currentPrice, Decimal(92));

    const int bought = Bought();
    // Both currencies are tried with enough of each, so a refusal can only come from the
    // placement. It has to be settled before the charge, or the balances below would drop.
    for (const MonkeyItemSO* item : {&wrongRoom, &noRoom}) {
        EXPECT_FALSE(shops().buyMonkey(*item));
        EXPECT_FALSE(shops().BuyMonkeyWithDiamonds(*item));
    }
    EXPECT_EQ(coins(), Decimal(920));
    EXPECT_EQ(hub().CurrentDiamonds, 50);
    EXPECT_EQ(Bought(), bought);
    EXPECT_EQ(shopData().GetMonkeyItemById(201), nullptr);  // no price step either

    // A full room takes no box either.
    AddContainers(room(0), Room::MaxCapacity - static_cast<int>(room(0).CurrentMonkeys()));
    // Same room and order as the items bought earlier, so the lack of space is the one thing that
    // stops it.
    const MonkeyItemSO& fits = AddItem(203, 10, 1, 2);
    EXPECT_FALSE(shops().buyMonkey(fits));
    EXPECT_EQ(coins(), Decimal(920));
}

// The purchase table: level 0 is free, later levels cost diamondsPrice; the time added depends
// on whether the power-up still runs.
TEST_F(ShopsTest, BuyPowerUpTable) {
    auto happy = PowerUp("Happy Monkey");
    auto safe = PowerUp("The Safe");
    ASSERT_TRUE(happy && safe);
    GameManager::Instance().SetCurrentDiamonds(0);
    // Level 0 with no diamonds: free, time = level-0 duration, level steps.
    ASSERT_TRUE(shops().BuyModifier(*happy, false));
    EXPECT_EQ(Entry("Happy Monkey").currentLevel, 1);
    // The duration is read at the level held before the purchase, index 0 here, although the level
    // is 1 afterwards.
    EXPECT_EQ(modifiers().GetHappyMonkeyRemainingTime(), happy->itemDurations[0]);
    EXPECT_TRUE(modifiers().IsHappyMonkeyActive());
    // At level 1 the price applies, so an empty purse now gives a refusal with a reason instead of
    // a free step.
    EXPECT_EQ(powerUps().CanBuyModifierWithDiamonds(*happy), CanBuyResult::InsufficentMoney);
    EXPECT_EQ(powerUps().CanBuyModifierWithCoins(*happy), CanBuyResult::InsufficentMoney);
    // Level 1 without diamonds: refused.
    EXPECT_FALSE(shops().BuyModifier(*happy, true));
    EXPECT_EQ(Entry("Happy Monkey").currentLevel, 1);
    // Running: adds the current level's listed duration and charges the price.
    GameManager::Instance().SetCurrentDiamonds(100);
    const int before = modifiers().GetHappyMonkeyRemainingTime();
    ASSERT_TRUE(shops().BuyModifier(*happy, true));  // the coin flag pays in diamonds too
    EXPECT_EQ(hub().CurrentDiamonds, 100 - happy->diamondsPrice);
    // The level was 1 when bought, so itemDurations[1] is added to what was still running.
    EXPECT_EQ(modifiers().GetHappyMonkeyRemainingTime(), before + happy->itemDurations[1]);
    // Never above 8 hours.
    modifiers().Find("Happy Monkey")->timeRemaining = 28000;
    // The live time and the saved time are set together, so the purchase starts from one
    // consistent state. The cap is 8 * 3600 = 28800, only 800 above the staged 28000.
    Entry("Happy Monkey").currentRemainingTime = 28000;
    ASSERT_TRUE(shops().BuyModifier(*happy, false));
    EXPECT_EQ(modifiers().GetHappyMonkeyRemainingTime(), 28800);
    EXPECT_FLOAT_EQ(Entry("Happy Monkey").currentRemainingTime, 28800);
    // More attempts than are needed to reach the last level; the results are ignored because the
    // surplus ones are refused.
    for (int k = 0; k < 10; ++k) shops().BuyModifier(*happy, false);
    // At the top level: refused.
    EXPECT_EQ(Entry("Happy Monkey").currentLevel, happy->LastLevel());
    EXPECT_EQ(powerUps().CanBuyModifierWithDiamonds(*happy), CanBuyResult::MaxLevelReached);
    const int diamonds = hub().CurrentDiamonds;
    EXPECT_FALSE(shops().BuyModifier(*happy, false));
    EXPECT_EQ(hub().CurrentDiamonds, diamonds);

    // Ended with canIncreaseTime: adds the stored duration of its level.
    ModifierEffect& safeEffect = *modifiers().Find("The Safe");
    // Resets the live effect; together with a saved time of 0 on the next line this makes the
    // power-up count as ended.
    safeEffect.OnGalaxyChange();
    Entry("The Safe").currentRemainingTime = 0;
    Entry("The Safe").currentLevel = 1;
    // A value set by hand, so the time found after the purchase shows that it came from the entry
    // and not from the catalogue list.
    Entry("The Safe").currentDuration = 4242;
    ASSERT_TRUE(shops().BuyModifier(*safe, false));
    EXPECT_FLOAT_EQ(safeEffect.timeRemaining, 4242);
    EXPECT_TRUE(modifiers().HasActivatedTheSafe());
    // The purchase uses up the stored duration and then replaces it with that of the new level, 2,
    // ready for the next one.
    EXPECT_EQ(Entry("The Safe").currentDuration, safe->itemDurations[2]);
}

TEST_F(ShopsTest, MiracleOfLifeLevelsSpeedUpTheIncubator) {
    auto miracle = PowerUp("Miracle Of Life");
    GameManager::Instance().SetCurrentDiamonds(1000);
    // Three steps from level 0 lead to level 3, so the spawn time below comes from index 3.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(shops().BuyModifier(*miracle, false));
    EXPECT_EQ(modifiers().GetMiracleOfLifeLevel(), 3);
    EXPECT_FLOAT_EQ(modifiers().GetMiracleOfLifeSpawnTime(),
                    static_cast<float>(miracle->itemDurations[3]));
}

TEST_F(ShopsTest, TheCountdownWritesTheEntryAndAResumeTakesTheTimeAway) {
    ModifierEffect& speed = *modifiers().Find("Speedster");
    // The rest relies on this flag: the test expects the time spent paused to be taken off.
    ASSERT_TRUE(speed.countResumed);
    speed.ActivateEffect(100);
    tw.Advance(3);
    EXPECT_EQ(modifiers().GetSpeedsterRemainingTime(), 97);
    // The saved time may trail the live 97, so the range 97 to 99 is accepted.
    EXPECT_NEAR(Entry("Speedster").currentRemainingTime, 98, 1);
    struct Case {
        double away;
        bool active;
        int left;
    };
    // The cases run on from each other. From 97, 30 seconds away and one more tick leave 66; from
    // 66, 120 seconds away end the effect, and the time stops at 0 instead of going negative.
    for (const Case c : {Case{30, true, 66}, Case{120, false, 0}}) {
        SCOPED_TRACE(c.away);
        tw.Pause();
        tw.Resume(c.away);
        tw.Advance(1.1);  // and one second more
        EXPECT_EQ(modifiers().IsSpeedsterActive(), c.active);
        EXPECT_EQ(modifiers().GetSpeedsterRemainingTime(), c.left);
    }
    EXPECT_FALSE(speed.isItemActive);
}

TEST_F(ShopsTest, AGalaxyLoadTakesTheTimeAwayOffTheStoredTime) {
    struct Case {
        float stored;
        double away;
        bool active;
        float storedAfter;
    };
    // 40 stored seconds do not last through 50 away, so the effect stays off with 0 saved; 100
    // less 30 leaves it running with 70.
    for (const Case c : {Case{40, 50, false, 0}, Case{100, 30, true, 70}}) {
        SCOPED_TRACE(c.stored);
        ModifierEffect& speed = *modifiers().Find("Speedster");
        // Clears the live state of the previous round, so the check below has only the saved time
        // and the exit time to go by.
        speed.OnGalaxyChange();
        Entry("Speedster").currentRemainingTime = c.stored;
        Away(c.away);
        speed.CheckIfItemIsStillActive();
        EXPECT_EQ(modifiers().IsSpeedsterActive(), c.active);
        EXPECT_NEAR(Entry("Speedster").currentRemainingTime, c.storedAfter, 0.1);
    }
}

// The loading message reaches the shop and then the game manager's payout: both take the
// "Happy Monkey" time away, once.
TEST_F(ShopsTest, HappyMonkeyTimeAwayComesOffOnceWhicheverAsksFirst) {
    // Runs both orders of asking. The first to ask takes the absence off and the second must get
    // the same number of seconds without another deduction: 100 - 30 = 70, where a double count
    // would give 40.
    for (bool payoutFirst : {false, true}) {
        SCOPED_TRACE(payoutFirst);
        ModifierEffect& happy = *modifiers().Find("Happy Monkey");
        happy.OnGalaxyChange();
        Entry("Happy Monkey").currentRemainingTime = 100;
        Away(30 + (payoutFirst ? 1 : 0));  // a new absence each round
        const int expectedAway = payoutFirst ? 31 : 30;
        if (payoutFirst) {
            EXPECT_EQ(modifiers().GetSecondsHappyMonkeyWasActive(), expectedAway);
        }
        happy.CheckIfItemIsStillActive();
        EXPECT_EQ(modifiers().GetSecondsHappyMonkeyWasActive(), expectedAway);
        EXPECT_EQ(modifiers().GetHappyMonkeyRemainingTime(), 100 - expectedAway);
        EXPECT_NEAR(Entry("Happy Monkey").currentRemainingTime, 100 - expectedAway, 0.1);
    }
}

// With 3600 seconds of cover, 18000 seconds away count as 3600, while 600 away count in full.
TEST_F(ShopsTest, TheSafeCoversTheShorterOfItsDurationAndTheTimeAway) {
    Entry("The Safe").currentDuration = 3600;
    Away(5 * 3600);
    EXPECT_EQ(modifiers().GetSecondsTheSafeWasActive(), 3600);
    Away(600);
    EXPECT_EQ(modifiers().GetSecondsTheSafeWasActive(), 600);
}

}  // namespace
