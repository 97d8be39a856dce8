/*
 * Checks the treasure chests: the reward draws, the wait before each chest, the claims by diamonds
 * or video, and the pop-up that pays. The fixture writes a returning player's chest state into the
 * save and lets the manager load it, which works out the current chest and the time left. A claim
 * opens the pop-up, moves on to the next chest and starts its wait, but the reward is paid only
 * when the pop-up is collected. Videos come from a scripted network that finishes one only when
 * the test says so.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "economy/bonus_coins_manager.hpp"
#include "economy/flying_monkey_pop_up.hpp"
#include "economy/loot_box_manager.hpp"
#include "economy/loot_box_ui.hpp"
#include "engine/platform/ad_network.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/sys/time_span.hpp"
#include "engine/testing/scripted_ad_network.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save/path_extra_data.hpp"
#include "foundation/save_manager.hpp"
#include "game/world/world_fixture.hpp"
#include "scenes/shop_screens_builder.hpp"
#include "services/ads_controller.hpp"
#include "services/analytics_manager.hpp"
#include "ui/info_pop_up.hpp"

namespace {

using engine::DateTime;
using engine::Decimal;
using engine::TimeSpan;

TEST(LootboxRewardDraw, KindsAndRangesPerBoxWithASeededGenerator) {
    struct Case {
        LootboxType box;
        RewardType kind;
        int rate;
        double min, max;
    };
    // Coin bounds grow with the rate: at 10 they are 1200 x 10 and 10800 x 10 for the treasure
    // chest, and start at 3600 x 10 for the flying monkey. A rate of 0 pays 0, and a monkey reward
    // has no amount.
    const Case cases[] = {
        {LootboxType::TreasureChest, RewardType::Diamond, 10, 1, 4},
        {LootboxType::TreasureChest, RewardType::Coins, 10, 12000, 108000},
        {LootboxType::TreasureChest, RewardType::Coins, 0, 0, 0},
        {LootboxType::FlyingMonkey, RewardType::Diamond, 10, 3, 4},
        {LootboxType::FlyingMonkey, RewardType::Coins, 10, 36000, 108000},
        {LootboxType::TreasureChest, RewardType::Monkey, 10, 0, 0},
    };
    // The fixed seed repeats the same draws in each run. The generator is shared by the rows, so
    // adding or moving a row changes the draws of those after it.
    engine::RandomGenerator random(7);
    for (const Case& c : cases) {
        LootboxReward r;
        r.lootboxType = c.box;
        r.rewardType = c.kind;
        std::set<double> seen;
        for (int i = 0; i < 300; ++i) {
            const double v = r.GetReward(c.rate, random).ToDouble();
            EXPECT_GE(v, c.min);
            EXPECT_LE(v, c.max);
            EXPECT_EQ(v, static_cast<double>(static_cast<long long>(v)));  // whole
            seen.insert(v);
        }
        if (c.kind == RewardType::Diamond) {  // every count comes up
            // Bounds are inclusive, so 1 to 4 makes four different counts. The coin ranges are far
            // too wide for 300 draws to meet every value.
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min + 1));
        }
    }
}

TEST(LootboxTime, MinutesAndSecondsLeaveTheHoursOut) {
    // 3903 s is 1 h 5 min 3 s, and the hour is dropped. Fractions of a second are cut off, not
    // rounded, and a negative time reads as zero.
    EXPECT_EQ(LootBoxUI::MinutesAndSeconds(3903), "05:03");
    EXPECT_EQ(LootBoxUI::MinutesAndSeconds(59.9f), "00:59");
    EXPECT_EQ(LootBoxUI::MinutesAndSeconds(-4), "00:00");
}

// A loaded galaxy with the chest manager, the game's screens and a scripted ad network.
class ChestsTest : public WorldFixture {
protected:
    void SetUp() override {
        auto n = std::make_unique<engine::testing::ScriptedAdNetwork>();
        // The raw pointer is taken before the ownership moves to AdNetwork, so the tests can still
        // steer the installed network.
        net = n.get();
        engine::AdNetwork::Install(std::move(n));
        WorldFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked before anything here uses the world.
        if (HasFatalFailure()) return;
        engine::GameObject::Create("Bonus").AddComponent<BonusCoinsManager>();
        engine::GameObject::Create("Ads").AddComponent<AdsController>();
        chests = &engine::GameObject::Create("Chests").AddComponent<LootBoxManager>();
        game::scenes::BuildShopScreens(*game::scenes::LoadShopCatalogue());
        tw.Step(2);
        popup = FlyingMonkeyPopUp::Instance;
        ASSERT_TRUE(popup);
        // The connections are kept in members so that the counters go on working after SetUp
        // returns.
        claimed = chests->LootboxChestClaimed.Subscribe([this] { ++claims; });
        finished = chests->LootboxChestTimeFinished.Subscribe([this] { ++finishes; });
        hub().PathData()->coinsPerSecond = 10;
    }
    // A galaxy load with the chest state a returning player's file would hold.
    void Load(int index, float remaining, double away, double sinceReset) {
        // The chest index is saved under the galaxy's name, which is empty until a first load has
        // set it. That extra load may raise events of its own.
        if (chests->currentGalaxyName.empty()) chests->OnFinishLoadingData();  // its key
        ASSERT_FALSE(chests->currentGalaxyName.empty());
        auto& save = Misc::SaveManager::Instance();
        save.SaveLootboxChestIndex(index, chests->currentGalaxyName);
        save.SaveLootboxChestDate(DateTime::Now() - TimeSpan::FromSeconds(sinceReset));
        hub().PathData()->LootBoxRemainingTime = remaining;
        hub().PathData()->ExitPathTime = DateTime::Now() - TimeSpan::FromSeconds(away);
        // Cleared right before the load under test, so only its events and later ones are counted.
        claims = finishes = 0;
        chests->OnFinishLoadingData();
    }
    // The full wait set for a chest, as opposed to the time still left.
    int Wait(int index) { return chests->Chest(index)->timeToReclaim; }

    engine::testing::ScriptedAdNetwork* net = nullptr;
    engine::Ref<LootBoxManager> chests;
    engine::Ref<FlyingMonkeyPopUp> popup;
    engine::Connection claimed, finished;
    int claims = 0, finishes = 0;
};

TEST_F(ChestsTest, TheFirstRunHasTheFirstChestReadyAndWritesTheResetDate) {
    auto& save = Misc::SaveManager::Instance();
    EXPECT_FALSE(save.HasLootboxChestSave());
    // Leaving the galaxy "now" means that no time away is taken off the timer.
    hub().PathData()->ExitPathTime = DateTime::Now();
    chests->OnFinishLoadingData();
    EXPECT_TRUE(save.HasLootboxChestSave());
    EXPECT_EQ(chests->CurrentLootboxChestIndex(), 0);
    // The finished event is checked after a step, once the manager has had a frame to notice the
    // empty timer.
    tw.Step();
    EXPECT_TRUE(chests->CanReclaimLootBox());
    EXPECT_EQ(finishes, 1);
}

TEST_F(ChestsTest, ChestStateAtALoad) {
    struct Case {
        const char* what;
        int index;
        float remaining;
        double away, sinceReset;
        bool ready;
        int indexAfter;
        float remainingAfter;
        int claimEvents;
        int finishEvents;
    };
    const double day = 24 * 3600;
    // Time away is taken off the timer and stops at 0: 100 - 30 leaves 70, and 100 - 200 leaves 0
    // with the chest ready but no event. A full day since the reset goes back to chest 0, and a
    // saved index outside 0 to 2 moves to the nearest end.
    const Case cases[] = {
        {"counting down", 1, 100, 30, 60, false, 1, 70, 0, 0},
        {"used up while away", 1, 100, 200, 60, true, 1, 0, 0, 0},
        {"a minute before the day", 2, 500, 0, day - 60, false, 2, 500, 0, 0},
        // The reset empties the timer, whose countdown then ends at once.
        {"a day after the reset", 2, 500, 0, day, true, 0, 0, 1, 1},
        {"a saved index past the last chest", 7, 500, 0, 60, false, 2, 500, 0, 0},
        {"a negative saved index", -3, 500, 0, 60, false, 0, 500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.index, c.remaining, c.away, c.sinceReset);
        EXPECT_EQ(chests->CanReclaimLootBox(), c.ready);
        EXPECT_EQ(chests->CurrentLootboxChestIndex(), c.indexAfter);
        EXPECT_NEAR(chests->RemainingTime(), c.remainingAfter, 0.01);
        EXPECT_EQ(claims, c.claimEvents);
        EXPECT_EQ(finishes, c.finishEvents);
    }
    Load(1, 3, 0, 60);
    tw.Advance(2.05);
    // The timer goes down in whole seconds: after 2.05 s it has lost 2 of its 3, and the next 1.1
    // s take the last one.
    EXPECT_NEAR(chests->RemainingTime(), 1, 0.01);
    EXPECT_FALSE(chests->CanReclaimLootBox());
    tw.Advance(1.1);
    EXPECT_TRUE(chests->CanReclaimLootBox());
    EXPECT_EQ(finishes, 1);
    // A resume that outlasts the timer makes the chest ready at once.
    Load(1, 100, 0, 60);
    hub().PathData()->ExitPathTime = DateTime::Now() - TimeSpan::FromSeconds(300);
    // Unlike a load, a resume that empties the timer does raise the finished event.
    chests->OnResumeGame();
    EXPECT_TRUE(chests->CanReclaimLootBox());
    EXPECT_EQ(finishes, 1);
}

TEST_F(ChestsTest, ClaimsAdvanceTheCycleAndWrapAfterTheThirdChest) {
    GameManager& game = GameManager::Instance();
    // A claim costs 3 diamonds, as the drop from 10 to 7 below shows, so 2 are not enough.
    game.SetCurrentDiamonds(2);
    Load(0, 100, 0, 60);
    chests->ReclaimLootBoxWithDiamonds();  // too few diamonds: nothing
    EXPECT_EQ(chests->CurrentLootboxChestIndex(), 0);
    EXPECT_FALSE(popup->Showing());

    game.SetCurrentDiamonds(10);
    const int opened = hub().PathExtraData().totalTreasuresOpened;
    chests->ReclaimLootBoxWithDiamonds();  // while waiting
    EXPECT_EQ(game.currentDiamonds(), 7);
    EXPECT_TRUE(popup->Showing());
    EXPECT_EQ(popup->currentReward.type, RewardType::Diamond);  // the first chest: diamonds
    EXPECT_EQ(chests->CurrentLootboxChestIndex(), 1);
    // The next chest starts with its full wait; the 100 s left on the first one are not carried
    // over.
    EXPECT_FLOAT_EQ(chests->RemainingTime(), static_cast<float>(Wait(1)));
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(hub().PathExtraData().totalTreasuresOpened, opened + 1);
    popup->Collect();
    tw.Advance(1);
    EXPECT_FALSE(popup->Showing());

    // The second chest by video: opens only once the video was watched, and pays coins.
    net->available = false;
    chests->ReclaimLootBoxByTime();
    // With no video to show, the player gets a message and the chest stays unclaimed.
    EXPECT_EQ(InfoPopUp::instance->shownScreen, "NoConnection");
    EXPECT_EQ(chests->CurrentLootboxChestIndex(), 1);
    net->available = true;
    chests->ReclaimLootBoxByTime();
    // Asking for the video does not open the chest; that happens when the video has been played to
    // its end.
    EXPECT_FALSE(popup->Showing());
    net->PlayWholeVideo();
    EXPECT_TRUE(popup->Showing());
    EXPECT_EQ(popup->currentReward.type, RewardType::Coins);
    EXPECT_EQ(chests->CurrentLootboxChestIndex(), 2);
    const Decimal before = coins();
    popup->Collect();
    popup->Collect();  // a second touch pays nothing more
    // No time passes between the reading and this check, so the galaxy's income cannot add to the
    // difference.
    EXPECT_EQ(coins(), before + popup->currentReward.value);
    tw.Advance(1);

    // Seven diamonds are enough for another claim, and the index goes from 2 back to 0.
    chests->ReclaimLootBoxWithDiamonds();  // the third wraps to the first
    EXPECT_EQ(chests->CurrentLootboxChestIndex(), 0);
    EXPECT_FLOAT_EQ(chests->RemainingTime(), static_cast<float>(Wait(0)));
}

TEST_F(ChestsTest, EachWatchedDoublingVideoDoublesAndTheClaimIsReported) {
    std::vector<AnalyticsManager::Parameters> events;
    // The sink is shared by the whole program and refers to the local list, so it is removed at
    // the end of the test, before the list goes away.
    AnalyticsManager::SetSink([&](const std::string& name, const AnalyticsManager::Parameters& p) {
        if (name == "Lootbox_Data") events.push_back(p);
    });
    GameManager& game = GameManager::Instance();
    // Exactly the price of a claim: the balance drops to 0, so the 16 diamonds at the end are the
    // reward alone.
    game.SetCurrentDiamonds(3);
    Load(0, 0, 0, 60);
    chests->ReclaimLootBoxWithDiamonds();
    ASSERT_TRUE(popup->Showing());
    // Replaces the random draw with a fixed amount so that the doubling can be checked.
    popup->currentReward = {RewardType::Diamond, Decimal(4)};
    popup->DuplicateReward();  // no video asked for: nothing
    EXPECT_EQ(popup->currentReward.value, Decimal(4));
    // Each video doubles the current amount, not the first one: 4 becomes 8, then 16.
    for (const int expected : {8, 16}) {
        popup->OnClickButtonDuplicate();
        EXPECT_TRUE(popup->waitingAdResult);
        net->PlayWholeVideo();
        EXPECT_EQ(popup->currentReward.value, Decimal(expected));
    }
    EXPECT_TRUE(chests->SawLootboxAd());
    net->available = false;
    popup->OnClickButtonDuplicate();
    // A request that cannot show a video must not leave the pop-up waiting for a result.
    EXPECT_FALSE(popup->waitingAdResult);
    EXPECT_EQ(InfoPopUp::instance->shownScreen, "NoConnection");
    popup->Collect();
    tw.Advance(1);
    EXPECT_EQ(game.currentDiamonds(), 16);
    // However many videos were watched, one claim is reported once.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at("lootbox_type"), "TreasureChest");
    EXPECT_EQ(events[0].at("sawAd"), "true");
    AnalyticsManager::SetSink(nullptr);
}

TEST_F(ChestsTest, AChestWithNoWaitFillsNothing) {
    // Works on a copy of the default table, put in place before the load so that the load already
    // uses it.
    auto so = std::make_shared<LootboxSO>(LootboxSO::Default());
    so->lootboxRewards[1].timeToReclaim = 0;
    chests->lootboxChestSO = so;
    Load(1, 5, 0, 60);
    // Five seconds left of a wait of 0 would mean a division by zero; the share reads as 0
    // instead.
    EXPECT_EQ(chests->RemainingShare(), 0.f);
}

}  // namespace
