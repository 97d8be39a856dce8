/*
 * Checks how achievement tiers are listed, unlocked, paid and carried from one galaxy to another.
 * The tests write counters into the loaded save data and step a frame so that the manager compares
 * them with the goals, then read the listed tiers, the saved tier indexes and the window's cards.
 * Ladders whose key starts with L store an index per galaxy, under a name ending in the galaxy's
 * number, while the W ladders store one for the whole game. After replacing a ladder or switching
 * galaxy, the tests call LoadAchievements to bring the list up to date.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/achievement_manager.hpp"
#include "economy/achievements_ui.hpp"
#include "foundation/save/achievement_data.hpp"
#include "game/world/world_fixture.hpp"
#include "scenes/rewards_builder.hpp"
#include "ui/generic_pop_up_handler.hpp"

namespace {

using engine::Decimal;

// A loaded galaxy with the reward managers and screens as the game builds them.
class AchievementsTest : public WorldFixture {
protected:
    // The hook calls a virtual method, so a derived fixture can plant saved indexes before the
    // load reads them. The managers are built first because the screen builder takes their result.
    WorldOptions Options() override {
        WorldOptions o;
        o.beforeLoad = [this](GameDataManager& hub) { beforeLoad(hub); };
        o.moreManagers = [] {
            game::scenes::BuildRewardScreens(game::scenes::BuildRewardManagers());
        };
        return o;
    }
    // Plants nothing by default, which leaves the tests of this class with a fresh save.
    virtual void beforeLoad(GameDataManager&) {}

    AchievementManager& manager() { return AchievementManager::Instance(); }
    // The result points into the manager's own list and is null when the key has no tier listed.
    // Look it up again after a step, a claim or a reload instead of keeping it.
    const AchievementSpecifications* Listed(AchievementKeys key) {
        for (const auto& t : manager().achievementToShow)
            if (t.type == key) return &t;
        return nullptr;
    }
    // A ladder of one tier, in place of the authored one.
    void OneTier(AchievementKeys key, int goal, float diamonds, float hours) {
        // A new object takes the ladder's place, so the authored one is not edited. With one tier
        // only, a single claim finishes the ladder.
        auto so = std::make_shared<AchievementSO>();
        so->achievementType = key;
        AchievementSpecifications t;
        t.number = goal;
        t.diamondPrize = diamonds;
        t.hoursOfCoins = hours;
        so->AchievementSpecifications.push_back(t);
        manager().Achievement(key) = so;
        manager().LoadAchievements();
    }
    Achievements_UI& window() { return *engine::FindObjectOfType<Achievements_UI>(); }
    // A card counts only while it holds a tier, so one without a tier is passed over even if its
    // old tier had this key. Null means that no card shows the key.
    AchievementCard_UI* Card(AchievementKeys key) {
        for (const auto& child : window().requirementContainer->children())
            if (auto* c = child->GetComponent<AchievementCard_UI>();
                c && c->hasTier && c->shownTier.type == key)
                return c;
        return nullptr;
    }
};

TEST_F(AchievementsTest, AFreshGameListsTierZeroOfAllTwelveWithTheirKeys) {
    ASSERT_EQ(manager().achievementToShow.size(), 12u);
    const auto& indexes = hub().AchievementData().indexes;
    ASSERT_EQ(indexes.size(), 12u);
    // The list follows the order of the enum, so a key's number is also its position in the list.
    for (int i = 0; i < kAchievementKeysCount; ++i) {
        const auto key = static_cast<AchievementKeys>(i);
        EXPECT_EQ(manager().achievementToShow[static_cast<std::size_t>(i)].type, key);
        const std::string name(AchievementKeyName(key));
        // In galaxy 0 "L_MonkeyMerges" is stored as "L_MonkeyMerges_0", while "W_DaysPlayed" keeps
        // its plain name.
        const std::string text = name[0] == 'L' ? name + "_0" : name;
        ASSERT_NE(indexes.TryGet(text), nullptr) << text;
        EXPECT_EQ(*indexes.TryGet(text), 0);
        // Tier 0 as authored.
        EXPECT_EQ(manager().achievementToShow[static_cast<std::size_t>(i)].number,
                  manager().Achievement(key)->AchievementSpecifications.at(0).number);
    }
    EXPECT_EQ(AchievementManager::AchievementKeyToString(AchievementKeys::L_MonkeyMerges, 1),
              "L_MonkeyMerges_1");
    // The galaxy number is ignored for a game-wide key.
    EXPECT_EQ(AchievementManager::AchievementKeyToString(AchievementKeys::W_DaysPlayed, 1),
              "W_DaysPlayed");
}

TEST_F(AchievementsTest, ATierUnlocksOnTheFrameItsCounterReachesTheGoal) {
    OneTier(AchievementKeys::L_MonkeyMerges, 10, 1, 0);
    auto& stats = hub().MonkeyExtraData();
    // One short of the goal: the tier stays locked, a claim is refused and the saved index does
    // not move.
    stats.totalMonkeysMerged = 9;
    tw.Step();
    EXPECT_FALSE(Listed(AchievementKeys::L_MonkeyMerges)->unlocked);
    EXPECT_FALSE(manager().TakeAchievement(*Listed(AchievementKeys::L_MonkeyMerges)));
    EXPECT_EQ(*hub().AchievementData().indexes.TryGet("L_MonkeyMerges_0"), 0);
    // Reaching the goal exactly is enough; it need not be passed.
    stats.totalMonkeysMerged = 10;
    tw.Step();
    EXPECT_TRUE(Listed(AchievementKeys::L_MonkeyMerges)->unlocked);
    EXPECT_EQ(manager().playerNumbers[2], Decimal(10));
}

TEST_F(AchievementsTest, TheCountersAreTheGalaxysAndTheGamesRecords) {
    auto& monkeys = hub().MonkeyExtraData();
    // Each counter is set to the number of its key in the enum, so two counters that were mixed up
    // would show as a wrong value.
    monkeys.totalMonkeysBornFromIncubator = 1;
    monkeys.totalMonkeysBought = 3;
    monkeys.totalMonkeyTaps = 4;
    monkeys.totalSpawnerTaps = 6;
    hub().PathData()->RocketsData().SentRockets = 7;
    hub().achievementsExtraData->totalDaysPlayed = 8;
    hub().achievementsExtraData->totalDaysPlayeInARow = 9;
    hub().PathExtraData().totalTreasuresOpened = 10;
    hub().PathExtraData().totalFlyingMonkeyTapped = 11;
    // Entries 0 and 5 are taken from the loaded galaxy, as the unlocked monkeys and the paths are
    // counted rather than stored. Entry 2 is 0 because the test leaves that counter alone.
    const double expected[] = {
        static_cast<double>(
            hub().PathData()->MonkeysData().UnlockedMonkeys().monkeyReferences.size()),
        1,
        0,
        3,
        4,
        static_cast<double>(hub().PathsData().size()),
        6,
        7,
        8,
        9,
        10,
        11};
    for (int i = 0; i < kAchievementKeysCount; ++i)
        EXPECT_EQ(manager().ReturnPlayerValue(static_cast<AchievementKeys>(i)).ToDouble(),
                  expected[i])
            << i;
}

TEST(AchievementPrizes, HoursOfCoinsParticlesAndProgress) {
    // The prize is hours x 3600 x coins per second: 2 x 3600 x 150 = 1,080,000, and half an hour
    // at 7 gives 12,600.
    EXPECT_EQ(AchievementCard_UI::CoinPrize(2, Decimal(150)), Decimal(1080000));
    EXPECT_EQ(AchievementCard_UI::CoinPrize(0.5f, Decimal(7)), Decimal(12600));
    struct Case {
        float prize;
        int particles;
    };
    // Fractions such as 2.9 and 0.5 go up to 3 and 1, a prize of 0 gives no particles, and 15 is
    // held at 10.
    for (const Case c : {Case{2.9f, 3}, Case{2, 2}, Case{0.5f, 1}, Case{0, 0}, Case{15, 10}})
        EXPECT_EQ(AchievementCard_UI::ParticleCount(c.prize), c.particles) << c.prize;
    EXPECT_FLOAT_EQ(AchievementCard_UI::Progress(Decimal(5), 10), 0.5f);
    // 50 of 10 would be 5, but the bar stops at full.
    EXPECT_FLOAT_EQ(AchievementCard_UI::Progress(Decimal(50), 10), 1);
    EXPECT_FLOAT_EQ(AchievementCard_UI::Progress(Decimal(0), 0), 1);  // a goal of 0: no division
    EXPECT_EQ(AchievementCard_UI::TitleRow(AchievementKeys::L_MonkeyEvolutions),
              Localization::GameRowId::MN_06);
    // 40 is no valid key; it falls back to a default title instead of failing.
    EXPECT_EQ(AchievementCard_UI::TitleRow(static_cast<AchievementKeys>(40)),
              Localization::GameRowId::MN_01);
}

TEST_F(AchievementsTest, ClaimingPaysTheTierAndItsCardLeavesAfterTheLastTier) {
    OneTier(AchievementKeys::L_MonkeyMerges, 1, 2.9f, 0);
    OneTier(AchievementKeys::L_TapsToMonkeys, 1, 0, 2);
    hub().PathData()->coinsPerSecond = 150;
    hub().MonkeyExtraData().totalMonkeysMerged = 1;
    hub().MonkeyExtraData().totalMonkeyTaps = 1;
    tw.Step();
    // The cards are read only after the window has opened and had a second to settle.
    window().handler->AnimateEntrance();
    tw.Advance(1);
    AchievementCard_UI* merges = Card(AchievementKeys::L_MonkeyMerges);
    AchievementCard_UI* taps = Card(AchievementKeys::L_TapsToMonkeys);
    ASSERT_TRUE(merges && taps);
    EXPECT_TRUE(merges->reclaimButton->interactable());
    // Diamonds lose their fraction: a prize of 2.9 is shown as 2 and pays 2 below.
    EXPECT_EQ(merges->coinRewardText->text(), "2");
    EXPECT_EQ(taps->coinRewardText->text(), "1.080 Mi");

    const int diamonds = hub().CurrentDiamonds;
    const Decimal coins0 = coins();
    ASSERT_TRUE(merges->reclaimButton->Press());
    EXPECT_EQ(hub().CurrentDiamonds, diamonds + 2);
    merges->ClaimReward();  // the same card again pays nothing
    EXPECT_EQ(hub().CurrentDiamonds, diamonds + 2);
    // The index now equals the number of tiers in the ladder, which marks it as finished.
    EXPECT_EQ(*hub().AchievementData().indexes.TryGet("L_MonkeyMerges_0"), 1);
    taps->ClaimReward();
    // The merges tier gives 0 hours of coins and no time passes between the claims, so the whole
    // difference is the taps tier: 2 x 3600 x 150.
    EXPECT_EQ(coins(), coins0 + Decimal(1080000));
    EXPECT_EQ(manager().achievementToShow.size(), 10u);  // both ladders are done
    // The manager's list shrinks at once, but the claimed card stays until the window refreshes.
    EXPECT_NE(Card(AchievementKeys::L_MonkeyMerges), nullptr);
    tw.Advance(2.6);  // the window refreshes 2.5 s after a claim
    EXPECT_EQ(Card(AchievementKeys::L_MonkeyMerges), nullptr);
    EXPECT_EQ(Card(AchievementKeys::L_TapsToMonkeys), nullptr);
    EXPECT_EQ(window().requirementContainer->children().size(), 10u);
}

// Another galaxy lists its own per-galaxy tiers and the same game-wide ones.
class AchievementsAcrossGalaxies : public AchievementsTest {
protected:
    void beforeLoad(GameDataManager& hub) override {
        auto& indexes = hub.AchievementData().indexes;
        // Galaxy 0 stands at tier 2 and galaxy 1 at tier 1 of the same ladder, so reading the
        // wrong galaxy's key would show.
        indexes.Set("L_MonkeyMerges_0", 2);
        indexes.Set("W_DaysPlayed", 1);
        indexes.Set("L_MonkeyMerges_1", 1);
    }
};

TEST_F(AchievementsAcrossGalaxies, AGalaxyChangeKeepsTheGameWideLadders) {
    // Finds the listed tier by its goal, which works as long as the goals within a ladder differ.
    // Returns -1 when the key is not listed or no goal matches.
    auto tierOf = [&](AchievementKeys key) {
        const AchievementSpecifications* t = Listed(key);
        const auto& tiers = manager().Achievement(key)->AchievementSpecifications;
        for (std::size_t i = 0; t && i < tiers.size(); ++i)
            if (tiers[i].number == t->number) return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(tierOf(AchievementKeys::L_MonkeyMerges), 2);
    EXPECT_EQ(tierOf(AchievementKeys::W_DaysPlayed), 1);
    hub().CurrentPathIndex = 1;
    manager().LoadAchievements();
    EXPECT_EQ(tierOf(AchievementKeys::L_MonkeyMerges), 1);
    EXPECT_EQ(tierOf(AchievementKeys::L_StoreMonkeys), 0);
    EXPECT_EQ(tierOf(AchievementKeys::W_DaysPlayed), 1);
    // Loading a galaxy adds the keys it lacks; this one was not planted before the load, and its
    // ladder starts at tier 0.
    EXPECT_NE(hub().AchievementData().indexes.TryGet("L_StoreMonkeys_1"), nullptr);
    // Goes back to the first galaxy before the fixture is taken down.
    hub().CurrentPathIndex = 0;
    manager().LoadAchievements();
}

}  // namespace
