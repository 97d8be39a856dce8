/*
 * Tests the flying monkey's cycle: a random wait, a flight across the screen, and a touch that
 * offers a rewarded video. The fixture installs a scripted ad network, loads a galaxy, builds the
 * shop screens and shortens the wait to five seconds. Tests then advance the clock, call
 * OnMonkeyPointerDown in place of a real touch, and read the results from the saved counters, the
 * network's show count and the pop-ups.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/bonus_coins_manager.hpp"
#include "economy/flying_monkey_controller.hpp"
#include "economy/flying_monkey_pop_up.hpp"
#include "economy/loot_box_manager.hpp"
#include "engine/platform/ad_network.hpp"
#include "engine/testing/scripted_ad_network.hpp"
#include "foundation/save/path_extra_data.hpp"
#include "foundation/save_manager.hpp"
#include "game/world/world_fixture.hpp"
#include "scenes/shop_screens_builder.hpp"
#include "services/ads_controller.hpp"
#include "services/analytics_manager.hpp"
#include "ui/info_pop_up.hpp"

namespace {

// A loaded galaxy with the game's screens (the flying monkey among them) and a scripted network.
class FlyingMonkeyTest : public WorldFixture {
protected:
    void SetUp() override {
        auto n = std::make_unique<engine::testing::ScriptedAdNetwork>();
        // The raw pointer is taken before ownership moves to AdNetwork, so the tests can still
        // script the network. It is installed before the world and AdsController exist, so they
        // start with this one in place.
        net = n.get();
        engine::AdNetwork::Install(std::move(n));
        WorldFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so this stops the rest from
        // running on a half-built world.
        if (HasFatalFailure()) return;
        engine::GameObject::Create("Bonus").AddComponent<BonusCoinsManager>();
        engine::GameObject::Create("Ads").AddComponent<AdsController>();
        chests = &engine::GameObject::Create("Chests").AddComponent<LootBoxManager>();
        game::scenes::BuildShopScreens(*game::scenes::LoadShopCatalogue());
        monkey = engine::FindObjectOfType<FlyingMonkeyController>();
        ASSERT_TRUE(monkey);
        // One fixed wait of five seconds, set before the loop's first draw.
        monkey->minSecondsToFlyingMonkey = 5;
        // The upper limit of an integer draw is left out, so the range 5 to 6 can only give 5.
        monkey->maxSecondsToFlyingMonkey = 6;
        tw.Step(2);
        // Called by hand because the chest manager was added after the galaxy had loaded.
        chests->OnFinishLoadingData();
    }
    int Appearances() { return Misc::SaveManager::Instance().LoadFlyingMonkeyAppear(); }
    int Taps() { return hub().PathExtraData().totalFlyingMonkeyTapped; }
    bool FlyerShown() { return monkey->monkeyFlyer->activeSelf(); }

    engine::testing::ScriptedAdNetwork* net = nullptr;
    engine::Ref<LootBoxManager> chests;
    engine::Ref<FlyingMonkeyController> monkey;
};

TEST_F(FlyingMonkeyTest, WaitsAreWholeSecondsFrom420To839) {
    // A separate controller is used because SetUp has changed the limits of the one in the scene.
    FlyingMonkeyController defaults;
    int low = 10000, high = 0;
    // With 420 possible values, 3000 draws give each about seven hits, which is enough to expect
    // both ends to turn up.
    for (int i = 0; i < 3000; ++i) {
        const int w = engine::Random::Range(defaults.minSecondsToFlyingMonkey,
                                            defaults.maxSecondsToFlyingMonkey);
        low = std::min(low, w);
        high = std::max(high, w);
    }
    EXPECT_EQ(low, 420);
    EXPECT_EQ(high, 839);
}

TEST_F(FlyingMonkeyTest, AnUntouchedFlightCrossesAndHidesAfterItsTime) {
    EXPECT_FALSE(FlyerShown());
    tw.Advance(4.9);
    EXPECT_EQ(Appearances(), 0);
    tw.Advance(0.2);
    EXPECT_EQ(Appearances(), 1);
    EXPECT_TRUE(FlyerShown());
    EXPECT_TRUE(monkey->Flying());
    const engine::Vector3 start = monkey->_monkey->position();
    tw.Advance(2);
    EXPECT_NE(monkey->_monkey->position(), start);
    tw.Advance(3);  // the next wait runs during the flight: a second flight has begun
    EXPECT_EQ(Appearances(), 2);
    monkey->minSecondsToFlyingMonkey = 100;
    monkey->maxSecondsToFlyingMonkey = 101;
    // Flights start at about 5, 10 and 15 seconds. The wider limits set at 10.1 seconds apply from
    // the fourth wait on, so no new flight starts before this check at about 26 seconds.
    tw.Advance(16);  // the third flight (its wait was drawn already) ends too
    EXPECT_FALSE(FlyerShown());
    EXPECT_FALSE(monkey->Flying());
    EXPECT_EQ(Taps(), 0);
}

TEST_F(FlyingMonkeyTest, ATouchOffersOneVideoWhoseRewardLeavesTheChestsAlone) {
    std::vector<std::string> events;
    // The sink writes into the local vector by reference, so it is removed at the end of the test,
    // before the vector goes away.
    AnalyticsManager::SetSink([&](const std::string& name, const AnalyticsManager::Parameters&) {
        events.push_back(name);
    });
    monkey->minSecondsToFlyingMonkey = 5;
    tw.Advance(5.1);
    ASSERT_TRUE(monkey->Flying());
    monkey->OnMonkeyPointerDown();
    EXPECT_EQ(Taps(), 1);
    EXPECT_EQ(net->videoShows, 1);
    EXPECT_TRUE(FlyerShown());  // parked at the first way point
    EXPECT_EQ(monkey->_monkey->position(), monkey->path().front());
    monkey->OnMonkeyPointerDown();  // the parked monkey offers nothing more
    EXPECT_EQ(Taps(), 1);
    EXPECT_EQ(net->videoShows, 1);

    // Remembered so that the check after the video can show that this reward does not move the
    // chest sequence on.
    const int index = chests->CurrentLootboxChestIndex();
    net->PlayWholeVideo();
    FlyingMonkeyPopUp& popup = *FlyingMonkeyPopUp::Instance;
    ASSERT_TRUE(popup.Showing());
    EXPECT_EQ(chests->loot.lootboxType, LootboxType::FlyingMonkey);
    EXPECT_EQ(chests->CurrentLootboxChestIndex(), index);
    // The reward type is drawn at random, so the diamond range is checked only when diamonds came
    // up.
    if (popup.currentReward.type == RewardType::Diamond) {
        EXPECT_GE(popup.currentReward.value, engine::Decimal(3));
        EXPECT_LE(popup.currentReward.value, engine::Decimal(4));
    }
    popup.Collect();
    tw.Advance(1);
    EXPECT_FALSE(popup.Showing());
    EXPECT_EQ(std::count(events.begin(), events.end(), "Lootbox_Data"), 0);
    AnalyticsManager::SetSink(nullptr);
}

TEST_F(FlyingMonkeyTest, WithoutAVideoATouchShowsNoConnectionAndStillCounts) {
    net->available = false;
    tw.Advance(5.1);
    monkey->OnMonkeyPointerDown();
    EXPECT_EQ(Taps(), 1);
    EXPECT_EQ(InfoPopUp::instance->shownScreen, "NoConnection");
    // The touch ends the flight even though there was no video to offer.
    EXPECT_FALSE(monkey->Flying());
}

}  // namespace
