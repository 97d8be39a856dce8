/*
 * Checks how DailyRewardManager draws, counts, pays, times out and restores missions in a loaded
 * world. MissionsTest turns a MissionsSetup into saved data before the load and adds the manager
 * with small hand-made templates. A test then drives it by raising MonkeyCreated, advancing the
 * world clock, or moving ExitPathTime back and calling OnResumeGame. Cases that depend on what was
 * saved derive from MissionsLoadTest, whose Saved() has to fill the setup before the world loads.
 * Several tests swap in a pool of one template and call ResetReward, which makes the random draw
 * predictable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/daily_reward_manager.hpp"
#include "economy/daily_reward_ui.hpp"
#include "engine/sys/time_span.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/daily_reward_structure.hpp"
#include "foundation/save/missions_data.hpp"
#include "foundation/save_manager.hpp"
#include "game/world/world_fixture.hpp"
#include "ui/tutorial/tutorial_manager.hpp"

namespace {

using engine::Decimal;
using Save::MonkeyForDailyMission;

// Filled while still mutable, then handed out as a pointer to const, the form the manager's pool
// and first mission take.
std::shared_ptr<const DailyRewardSO> Template(int id, float seconds, int diamonds,
                                              std::vector<MonkeyForDailyMission> reqs) {
    auto t = std::make_shared<DailyRewardSO>();
    t->id = id;
    t->timeToComplete = seconds;
    t->diamondsReward = diamonds;
    t->requiredMonkeys = std::move(reqs);
    return t;
}

// The coins value goes into diamondReward, yet claiming a requirement pays that number in coins;
// diamonds come from the mission's own diamondsReward.
MonkeyForDailyMission Req(int order, int amount, int coins) {
    MonkeyForDailyMission m;
    m.monkeyOrder = order;
    m.amount = amount;
    m.diamondReward = coins;
    return m;
}

// A saved mission of the returning player: id 77, one requirement of order 1.
std::shared_ptr<DailyRewardStructure> SavedMission(int current = 0) {
    auto mission = std::make_shared<DailyRewardStructure>();
    // No template in these tests has id 77, so finding it after a load proves the saved mission
    // was kept and not drawn anew.
    mission->id = 77;
    mission->timeToComplete = 5000;
    mission->diamondsReward = 9;
    mission->requiredMonkeys.push_back(
        std::make_shared<MonkeyForDailyMission>(0, 1, 3, 40, false, current, false));
    return mission;
}

// Counts MissionFinished messages.
class MissionListener : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MissionListener, engine::Behaviour)
public:
    int finished = 0;
    void MissionFinished() { ++finished; }
};
ENGINE_METHODS(MissionListener, ENGINE_M(MissionFinished))

struct MissionsSetup {
    float remaining = 0;  // the saved time left
    double away = 0;      // seconds since the galaxy was left
    bool withSavedMission = false;
    // With -1 the manager stays on the fixed first mission; with 0 it draws from the pool.
    int tutorialIndex = 0;
    bool monkeysInRoom = false;  // two saved monkeys of order 1 in room 0
    bool firstMissionDone = false;
};

class MissionsTest : public WorldFixture {
protected:
    MissionsSetup setup;
    engine::Ref<DailyRewardManager> manager;

    // The lambdas capture only this, so setup is read when the world runs them, and a derived
    // fixture can fill it before calling this method. Running moreManagers also sets manager,
    // which SetUp then checks.
    WorldOptions Options() override {
        WorldOptions o;
        o.beforeLoad = [this](GameDataManager& hub) {
            TutorialManager::Instance()._finishedTutorialIndex = setup.tutorialIndex;
            if (setup.firstMissionDone) Misc::SaveManager::Instance().SaveHasDoneFirstMission();
            auto path = hub.PathData();
            // Time away is expressed as an exit time in the past: away = 99 means the galaxy was
            // left 99 seconds before this load.
            path->ExitPathTime =
                engine::DateTime::Now() - engine::TimeSpan::FromSeconds(setup.away);
            path->MissionsData().MissionsRemainingTime = setup.remaining;
            if (setup.withSavedMission) path->MissionsData().CurrentMission = SavedMission();
            if (setup.monkeysInRoom) {
                auto saved = std::make_shared<Save::Room>();
                saved->index = 0;
                saved->isUnlocked = true;
                saved->monkeyReferences.push_back({1, 2, 1.0});
                path->RoomsData().UnlockedRooms().roomReferences.push_back(saved);
            }
        };
        o.moreManagers = [this] {
            auto& m =
                engine::GameObject::Create("DailyRewardManager").AddComponent<DailyRewardManager>();
            // Two monkeys of order 2 and one of order 3, within 600 seconds. Id 0 is how the tests
            // recognise this mission, since the pool below uses 1 and 2.
            m.firstDailyMission = Template(0, 600, 5, {Req(2, 2, 100), Req(3, 1, 250)});
            m.availableRewards = {Template(1, 3600, 8, {Req(2, 3, 50), Req(4, 1, 500)}),
                                  Template(2, 7200, 12, {Req(1, 4, 60)})};
            manager = &m;
        };
        return o;
    }
    // The base call comes first because it loads the world and creates the manager. The listener
    // joins afterwards, so it hears nothing posted during the load.
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(manager);
        auto& l = engine::GameObject::Create("Listener").AddComponent<MissionListener>();
        Misc::NotificationCenter::Instance().AddObserver(&l,
                                                         Save::NotificationKeys::MissionFinished);
    }
    // The index belongs to TutorialManager and not to the fixture, so a -1 set for a tutorial case
    // is put back to 0 here.
    void TearDown() override { TutorialManager::Instance()._finishedTutorialIndex = 0; }

    // Requires a current mission. Call it again after anything that may replace the mission, such
    // as ResetReward, ReclaimReward or the countdown, and don't keep the reference across those.
    DailyRewardStructure& mission() { return *manager->CurrentDailyReward(); }
    MissionListener& listener() { return *engine::FindObjectOfType<MissionListener>(); }
};

TEST_F(MissionsTest, ANewGalaxyGetsADrawnMissionAtOnceWithTheGalaxysOrders) {
    ASSERT_NE(manager->CurrentDailyReward(), nullptr);
    const int id = mission().id;
    // Either pool template may be drawn, so the expected time and order follow from the id that
    // came out.
    EXPECT_TRUE(id == 1 || id == 2) << id;
    EXPECT_EQ(manager->RemainingTime(), id == 1 ? 3600.f : 7200.f);
    // The first galaxy's lowest order is 1: orders are the template's.
    if (id == 1) {
        EXPECT_EQ(mission().requiredMonkeys[0]->monkeyOrder, 2);
    }
    // setup.firstMissionDone is false here, so the load itself set this flag: outside the tutorial
    // the first mission is not required.
    EXPECT_TRUE(Misc::SaveManager::Instance().LoadHasDoneFirstMission());
}

// Template orders count from the galaxy's lowest order.
TEST_F(MissionsTest, TheSecondGalaxyAsksForOrdersFromItsLowest) {
    // The change is made on a copy that is swapped in, because the original is shared and other
    // holders would see the edit.
    auto galaxy = std::make_shared<GalaxyDataSO>(*hub().CurrentGalaxyData);
    galaxy->minMonkeyOrder = 19;
    hub().CurrentGalaxyData = galaxy;
    manager->availableRewards = {Template(5, 100, 1, {Req(2, 1, 10), Req(18, 1, 10)})};
    manager->ResetReward();
    // Template order 1 stands for the lowest order itself, hence the minus one: 19 + 2 - 1 = 20
    // and 19 + 18 - 1 = 36.
    EXPECT_EQ(mission().requiredMonkeys[0]->monkeyOrder, 20);
    EXPECT_EQ(mission().requiredMonkeys[1]->monkeyOrder, 36);
}

TEST_F(MissionsTest, CountingStopsAtTheAmountAndPostsOnlyWhileCounting) {
    manager->availableRewards = {Template(3, 900, 7, {Req(1, 2, 50)})};
    manager->ResetReward();
    // Taken after ResetReward, so only messages caused by the monkeys below are compared.
    const int before = listener().finished;
    for (int i = 0; i < 4; ++i) monkeys().MonkeyCreated.Raise(1);
    monkeys().MonkeyCreated.Raise(5);  // not asked for
    EXPECT_EQ(mission().requiredMonkeys[0]->currentMonkeys, 2);
    // Four monkeys of order 1 arrive but only two are asked for: the first two count and post, the
    // last two do neither.
    EXPECT_EQ(listener().finished - before, 2);
    EXPECT_TRUE(manager->HasAnActiveMission());
    // A full count is not enough for the final prize; the requirement's own reward has to be
    // claimed first.
    EXPECT_FALSE(manager->CanReclaimReward());
}

TEST_F(MissionsTest, RequirementsPayCoinsAndTheFinalPrizePaysDiamonds) {
    manager->availableRewards = {Template(3, 900, 7, {Req(1, 1, 50), Req(2, 1, 70)})};
    manager->ResetReward();
    GameManager& game = GameManager::Instance();
    const Decimal coins0 = coins();
    const int diamonds0 = game.currentDiamonds();
    monkeys().MonkeyCreated.Raise(1);
    monkeys().MonkeyCreated.Raise(2);
    EXPECT_TRUE(manager->ClaimMonkeyReward(1));
    EXPECT_FALSE(manager->ClaimMonkeyReward(1));  // once
    EXPECT_EQ(coins(), coins0 + Decimal(50));
    // One of two requirements is claimed, so the final prize stays locked.
    EXPECT_FALSE(manager->CanReclaimReward());
    EXPECT_TRUE(manager->ClaimMonkeyReward(2));
    EXPECT_EQ(coins(), coins0 + Decimal(120));
    EXPECT_EQ(game.currentDiamonds(), diamonds0);
    EXPECT_EQ(manager->SubMissionsCompleted(), 2);
    ASSERT_TRUE(manager->CanReclaimReward());
    // Pays the 7 diamonds and starts the next mission in the same call. The pool holds one
    // template, so the new mission looks alike and only its cleared claims tell it apart.
    manager->ReclaimReward();
    EXPECT_EQ(game.currentDiamonds(), diamonds0 + 7);
    EXPECT_EQ(manager->SubMissionsCompleted(), 0);  // a new mission
    manager->ReclaimReward();                       // nothing left to claim on it
    EXPECT_EQ(game.currentDiamonds(), diamonds0 + 7);
}

TEST_F(MissionsTest, TheCountdownReplacesTheMissionWhenItRunsOut) {
    manager->availableRewards = {Template(4, 3, 1, {Req(1, 1, 5)})};
    manager->ResetReward();
    monkeys().MonkeyCreated.Raise(1);
    tw.Advance(2.5);
    EXPECT_EQ(mission().requiredMonkeys[0]->currentMonkeys, 1);
    // The countdown moves in whole seconds: after 2.5 seconds two ticks have passed, so 3 - 2 = 1
    // is left and not 0.5.
    EXPECT_FLOAT_EQ(manager->RemainingTime(), 1);
    tw.Advance(1);
    EXPECT_EQ(mission().requiredMonkeys[0]->currentMonkeys, 0);  // forfeited
    // The third tick, at 3 seconds, brought the time to 0 and started a new mission. At 3.5
    // seconds its own first tick is still to come, so the full 3 remain.
    EXPECT_FLOAT_EQ(manager->RemainingTime(), 3);
}

// An empty pool must not be read: the first mission stands in.
TEST_F(MissionsTest, AnEmptyPoolFallsBackOnTheFirstMission) {
    manager->availableRewards.clear();
    manager->ResetReward();
    ASSERT_NE(manager->CurrentDailyReward(), nullptr);
    EXPECT_EQ(mission().id, 0);
}

// Resume keeps a mission while the time away is not above what is left; kept with nothing left,
// the countdown replaces it at once.
TEST_F(MissionsTest, ResumeTakesTheTimeAwayOff) {
    manager->availableRewards = {Template(4, 50, 1, {Req(1, 1, 5)})};
    struct Case {
        double away;
        bool kept;
    };
    for (const Case c : {Case{49, true}, Case{50, false}, Case{50.5, false}}) {
        SCOPED_TRACE(c.away);
        // Each case starts from a fresh 50 second mission. The monkey raised next leaves a mark on
        // it: the only template would be drawn again, so a count of 1 or 0 shows whether the
        // mission survived.
        manager->ResetReward();
        monkeys().MonkeyCreated.Raise(1);
        hub().PathData()->ExitPathTime =
            engine::DateTime::Now() - engine::TimeSpan::FromSeconds(c.away);
        manager->OnResumeGame();
        EXPECT_EQ(mission().requiredMonkeys[0]->currentMonkeys, c.kept ? 1 : 0);
        // 50 - 49 leaves 1 second. The tolerance is needed because the exit time and the resume
        // read the real clock at slightly different moments.
        EXPECT_NEAR(manager->RemainingTime(), c.kept ? 1 : 50, 0.01);
    }
}

TEST(DailyRewardRows, ProgressAndTheTimerText) {
    EXPECT_FLOAT_EQ(DailyRewardRequirement::Progress(2, 3), 2.f / 3);
    EXPECT_FLOAT_EQ(DailyRewardRequirement::Progress(5, 3), 1);
    EXPECT_FLOAT_EQ(DailyRewardRequirement::Progress(0, 0), 1);  // nothing asked: no division
    // 90000 seconds are 25 hours; taking off the whole day leaves one hour.
    EXPECT_EQ(DailyRewardUI::FormatTime(90000), "01:00:00");     // whole days are not shown
    EXPECT_EQ(DailyRewardUI::FormatTime(3661.7f), "01:01:01");
    EXPECT_EQ(DailyRewardUI::FormatTime(-5), "00:00:00");
}

// The returning player: the saved mission, the time away, the tutorial and the saved monkeys.
class MissionsLoadTest : public MissionsTest {
protected:
    WorldOptions Options() override {
        // Has to run before the base method's lambdas do, since they read setup during the load.
        // Saved() can use the test parameter because the fixture is already constructed by then.
        setup = Saved();
        return MissionsTest::Options();
    }
    virtual MissionsSetup Saved() = 0;
};

// The pair holds the seconds away and whether the saved mission, with 100 seconds left, should be
// replaced.
class MissionsLoadBoundary : public MissionsLoadTest,
                             public ::testing::WithParamInterface<std::pair<double, bool>> {
protected:
    MissionsSetup Saved() override {
        MissionsSetup s;
        s.remaining = 100;
        s.away = GetParam().first;
        s.withSavedMission = true;
        s.firstMissionDone = true;
        return s;
    }
};

// Kept while the time left minus the time away stays above 0; replaced at 0 and below.
TEST_P(MissionsLoadBoundary, ReplacedAtZeroAndBelow) {
    const bool replaced = GetParam().second;
    EXPECT_EQ(mission().id == 77, !replaced);
    if (!replaced) {
        // A first mission already done: the time away is taken off.
        EXPECT_NEAR(manager->RemainingTime(), 100 - GetParam().first, 0.01);
    }
}
INSTANTIATE_TEST_SUITE_P(Away, MissionsLoadBoundary,
                         ::testing::Values(std::pair{0.0, false}, std::pair{99.0, false},
                                           std::pair{100.0, true}, std::pair{150.0, true}));

class MissionsAtLoadWithSavedMonkeys : public MissionsLoadTest {
protected:
    MissionsSetup Saved() override {
        MissionsSetup s;
        // Time left is ample and away stays 0, so the saved mission is certain to be kept and its
        // count can be checked.
        s.remaining = 5000;
        s.withSavedMission = true;
        s.monkeysInRoom = true;
        return s;
    }
};

// The rooms re-create the saved monkeys at the loading message before the missions subscribe.
TEST_F(MissionsAtLoadWithSavedMonkeys, ReCreatedMonkeysDoNotCount) {
    EXPECT_EQ(ShownByOrder()[1], 2);
    EXPECT_EQ(mission().id, 77);
    EXPECT_EQ(mission().requiredMonkeys[0]->currentMonkeys, 0);
    // One subscription while the galaxy plays: a new monkey counts once.
    Place(room(0), 1);
    EXPECT_EQ(mission().requiredMonkeys[0]->currentMonkeys, 1);
}

class MissionsInTheTutorial : public MissionsLoadTest {
protected:
    MissionsSetup Saved() override {
        MissionsSetup s;
        s.tutorialIndex = -1;
        return s;
    }
};

TEST_F(MissionsInTheTutorial, TheFirstMissionStandsStillUntilItsPrizeIsClaimed) {
    auto& save = Misc::SaveManager::Instance();
    EXPECT_EQ(mission().id, 0);
    EXPECT_FALSE(save.LoadHasDoneFirstMission());
    manager->ResetReward();
    EXPECT_EQ(mission().id, 0);  // always the first one
    tw.Advance(5);
    // Five seconds pass without a tick: the countdown is held until the first mission's prize has
    // been claimed.
    EXPECT_FLOAT_EQ(manager->RemainingTime(), 600);
    // Exactly what the first mission asks for: two monkeys of order 2 and one of order 3.
    for (int order : {2, 2, 3}) monkeys().MonkeyCreated.Raise(order);
    manager->ClaimMonkeyReward(2);
    manager->ClaimMonkeyReward(3);
    EXPECT_FALSE(save.LoadHasDoneFirstMission());
    manager->ReclaimReward();
    EXPECT_TRUE(save.LoadHasDoneFirstMission());
    EXPECT_EQ(mission().id, 0);  // still the first mission while the tutorial runs
    tw.Advance(2.01);
    // Two whole ticks fit into 2.01 seconds, so 600 - 2 = 598.
    EXPECT_FLOAT_EQ(manager->RemainingTime(), 598);  // now its timer runs
}

// Before the first mission was done, resume takes no time off; only more time away than is left
// replaces it.
TEST_F(MissionsInTheTutorial, ResumeBeforeTheFirstMissionTakesNoTimeOff) {
    struct Case {
        double away;
        bool kept;
    };
    for (const Case c : {Case{600, true}, Case{601, false}}) {
        SCOPED_TRACE(c.away);
        manager->ResetReward();
        monkeys().MonkeyCreated.Raise(2);
        hub().PathData()->ExitPathTime =
            engine::DateTime::Now() - engine::TimeSpan::FromSeconds(c.away);
        manager->OnResumeGame();
        EXPECT_EQ(mission().requiredMonkeys[0]->currentMonkeys, c.kept ? 1 : 0);
        // Both cases end at 600: the kept mission lost no time and the replacement starts with the
        // same full time. Only the monkey count separates them.
        EXPECT_FLOAT_EQ(manager->RemainingTime(), 600);
    }
}

}  // namespace
