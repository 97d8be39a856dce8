// Rockets: the launch timeline of one planet, the replay of the time away, the three arrival
// outcomes and the first-rocket mark while the locked-planet popup shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/modifiers_control.hpp"
#include "economy/modifiers_shop.hpp"
#include "economy/rocket_speed_pwr_up.hpp"
#include "economy/shop_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/save/final_room_data.hpp"
#include "game/world/world_fixture.hpp"
#include "ui/bar_manager.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/game_manager.hpp"
#include "world/locked_planet_pop_up.hpp"
#include "world/planets_manager.hpp"
#include "world/rockets_manager.hpp"

namespace {

using engine::GameObject;
using Rocket = std::shared_ptr<RocketStructure>;

// Hears FullPlanetEvent.
class FullPlanetListener : public engine::Behaviour {
    ENGINE_BEHAVIOUR(FullPlanetListener, engine::Behaviour)
public:
    int heard = 0;
    void FullPlanetEvent() { ++heard; }
    // Registers on waking, so the listener must exist before the arrival whose event a test wants
    // to count.
    void Awake() override {
        Misc::NotificationCenter::Instance().AddObserver(this,
                                                         Save::NotificationKeys::FullPlanetEvent);
    }
};
}  // namespace
// AddObserver is given an object and a key but no function, so the handler is listed here for the
// engine to find. The anonymous namespace is closed around this line to expand the macro at file
// scope.
ENGINE_METHODS(FullPlanetListener, ENGINE_M(FullPlanetEvent))

namespace {

// Builds a record directly, without the launch timing of CreateNewRocket. The time is what is left
// of the wait when queued is true, and what is left of the flight otherwise.
Rocket Make(int planet, float time, bool queued, int id) {
    auto r = std::make_shared<RocketStructure>();
    r->planetIndex = planet;
    r->timeRemaining = time;
    r->isQueue = queued;
    r->rocketId = id;
    return r;
}

class RocketsTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would go on with a half-built world.
        if (HasFatalFailure()) return;
        // A bar with a station per room and a badge per planet, as the display builds it.
        GameObject& bar = engine::CreateUIObject("Bar");
        bar_ = &bar.AddComponent<BarManager>();
        bar_->rocketsHandler = &bar.transform();
        // Pointers to the four named members let one loop fill them. The stations stand at x = 0,
        // 100, 200 and 300, one per room.
        engine::Ref<engine::RectTransform>* stations[] = {
            &bar_->earthRocketStation, &bar_->moonRocketStation, &bar_->robotRocketStation,
            &bar_->finalRocketStation};
        for (int i = 0; i < 4; ++i) {
            GameObject& station = engine::CreateUIObject("Station", &bar.transform());
            station.transform().SetPosition({100.0f * static_cast<float>(i), 0, 0});
            *stations[i] = &static_cast<engine::RectTransform&>(station.transform());
        }
        // Three badges for four rooms, because the final room sends no rocket. Each text is a
        // child of its badge, which Badge() relies on when it asks the parent whether it is shown.
        for (int i = 0; i < 3; ++i) {
            GameObject& badge = engine::CreateUIObject("Badge", &bar.transform());
            GameObject& count = engine::CreateUIObject("Count", &badge.transform());
            bar_->queuedRocketsTexts.emplace_back(&count.AddComponent<engine::Text>());
            bar_->queuedRocketsBackgrounds.emplace_back(&badge);
            badge.SetActive(false);
        }
        listener_ = &GameObject::Create("Listener").AddComponent<FullPlanetListener>();
        tw.Step();
    }

    RocketsManager& manager() { return *RocketsManager::Instance; }
    RocketsData& data() { return hub().PathData()->RocketsData(); }
    // The badge of a planet: its count, or 0 while hidden.
    int Badge(int planet) {
        // The text is parsed only while its badge is shown, as std::stoi throws on text without a
        // number. A planet outside 0 to 2 throws from at().
        engine::Text& t = *bar_->queuedRocketsTexts.at(static_cast<std::size_t>(planet));
        return t.transform().parent()->gameObject().activeSelf() ? std::stoi(t.text()) : 0;
    }
    // Moves the saved exit time into the past instead of running the world, so no rocket counts
    // down before the resume. It is measured from the current clock, so call it just before
    // OnResumeGame.
    void Away(double seconds) {
        hub().PathData()->ExitPathTime =
            engine::DateTime::Now() - engine::TimeSpan::FromSeconds(seconds);
    }
    // Active arrival effects, in pool order.
    std::vector<RocketArriveMonkeySpawner*> Landings() {
        std::vector<RocketArriveMonkeySpawner*> out;
        // ReplayTest compares this order with the expected landings, so a change in how the pool
        // hands out its effects shows up there.
        for (const auto& go : manager().rocketArrivedParticlePool->pooledObjects())
            if (go && go->activeSelf())
                out.push_back(go->GetComponent<RocketArriveMonkeySpawner>());
        return out;
    }
    int ActiveIcons() {
        int n = 0;
        // Each icon adds 1 if it exists and is switched on, else 0, so entries left in the list
        // after a landing do no harm.
        for (const auto& icon : manager().rocketsUIInBar) n += icon && icon->activeSelf();
        return n;
    }

    engine::Ref<BarManager> bar_;
    engine::Ref<FullPlanetListener> listener_;
};

// Three fusions at 0, 0.5 and 1 s: launches at 0, 10 and 20 s, arrivals at 30, 40 and 50 s,
// and the badge counts the rockets still waiting.
TEST_F(RocketsTest, OnePlanetsRocketsLeaveTenSecondsApart) {
    room(1).SetIsUnlocked(true);
    const double t0 = engine::Time::time();
    // Turns a moment counted from t0 into the time still to run, so rounding to whole frames does
    // not add up over the 51 s. Moments must be given in rising order.
    const auto at = [&](double s) { tw.Advance(t0 + s - engine::Time::time()); };
    manager().CreateNewRocket(0);
    EXPECT_EQ(data().LaunchedRockets.size(), 1u) << "nothing waits or flies: it leaves at once";
    at(0.5);
    manager().CreateNewRocket(0);
    at(1.0);
    manager().CreateNewRocket(0);
    ASSERT_EQ(data().QueuedRockets.size(), 2u);
    EXPECT_NEAR(data().QueuedRockets[0]->timeRemaining, 9.5 - 0.5, 0.05) << "9.5 s at its request";
    // The third request comes at 1 s, when the rocket ahead still has 9 s to wait; the gap of 10 s
    // on top gives 19, so it leaves at 20 s.
    EXPECT_NEAR(data().QueuedRockets[1]->timeRemaining, 9 + 10, 0.05);
    EXPECT_EQ(Badge(0), 2);

    struct Moment {
        double at;
        std::size_t launched, queued;
        int badge;
        int landings;  // monkeys delivered to room 1 so far
    };
    // The samples lie 0.1 s either side of the launches at 10 and 20 s. Arrivals are read 1.2 s
    // after the flight ends, as the monkey steps out only at touchdown: at 29.9 s all three still
    // fly, at 31.2 s one record is gone and one monkey is in the room.
    const Moment moments[] = {{9.9, 1, 2, 2, 0},  {10.1, 2, 1, 1, 0}, {19.9, 2, 1, 1, 0},
                              {20.1, 3, 0, 0, 0}, {29.9, 3, 0, 0, 0}, {31.2, 2, 0, 0, 1},
                              {41.2, 1, 0, 0, 2}, {51.2, 0, 0, 0, 3}};
    for (const Moment& m : moments) {
        at(m.at);
        SCOPED_TRACE("at " + std::to_string(m.at) + " s");
        EXPECT_EQ(data().LaunchedRockets.size(), m.launched);
        EXPECT_EQ(data().QueuedRockets.size(), m.queued);
        EXPECT_EQ(Badge(0), m.badge);
        EXPECT_EQ(room(1).MonkeyCountByOrder(room(1).minMonkeyOrder), m.landings);
    }
    // Counts launches, so it stays at 3 although the list of flying rockets is empty by now.
    EXPECT_EQ(data().SentRockets, 3);
}

TEST_F(RocketsTest, ARequestTwentyFiveSecondsAfterTheLastLaunchLeavesAtOnce) {
    room(1).SetIsUnlocked(true);
    manager().CreateNewRocket(0);
    // Longer than the 10 s gap but shorter than the 30 s flight: the first rocket is still in the
    // air, so the gap is shown to run from its launch and not from its arrival.
    tw.Advance(25);
    manager().CreateNewRocket(0);
    EXPECT_EQ(data().LaunchedRockets.size(), 2u);
    EXPECT_TRUE(data().QueuedRockets.empty());
    EXPECT_EQ(Badge(0), 0);
}

// The time away replayed per rocket at resume (the same step runs at every load).
struct ReplayCase {
    // Becomes the last part of the gtest name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    const char* name;
    // These are shared pointers, so the lists of the save receive the case's own records and not
    // copies of them.
    std::vector<Rocket> launched, queued;
    double away;
    // Only room 1's lock differs between cases; the test opens room 2 every time.
    bool room1Open;
    // After the replay: rockets flying (planet, time left), waiting (time left), landings
    // (target room, in order).
    std::vector<std::pair<int, float>> flying;
    std::vector<float> waiting;
    std::vector<int> landings;
};

class ReplayTest : public RocketsTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayTest, ReplaysTheTimeAwayRocketByRocket) {
    const ReplayCase& c = GetParam();
    room(1).SetIsUnlocked(c.room1Open);
    room(2).SetIsUnlocked(true);
    for (const Rocket& r : c.launched) data().LaunchedRockets.push_back(r);
    for (const Rocket& r : c.queued) data().QueuedRockets.push_back(r);
    Away(c.away);
    // Locks, records and exit time must all be in place before this call, which replays them. In
    // WaitOverNowFlying, 5 of the 15 s away end the wait and the other 10 come off a 30 s flight,
    // leaving 20. With the target locked, the time left stops at 0 and the rocket is kept.
    manager().OnResumeGame();

    std::vector<std::pair<int, float>> flying;
    for (const auto& ctl : manager().currentRockets)
        flying.emplace_back(ctl->GetPlanetIndex(), ctl->GetRemainingTime());
    // Fatal, because the loop below indexes both lists by the same i.
    ASSERT_EQ(flying.size(), c.flying.size());
    for (std::size_t i = 0; i < flying.size(); ++i) {
        EXPECT_EQ(flying[i].first, c.flying[i].first);
        EXPECT_NEAR(flying[i].second, c.flying[i].second, 0.1);
    }
    ASSERT_EQ(manager().rocketsQueue.size(), c.waiting.size());
    for (std::size_t i = 0; i < c.waiting.size(); ++i)
        EXPECT_NEAR(manager().rocketsQueue[i]->GetRemainingTime(), c.waiting[i], 0.1);
    // The checks above read the rockets in the scene; these two read the saved lists, which must
    // hold the same numbers.
    EXPECT_EQ(data().LaunchedRockets.size(), c.flying.size()) << "records follow the rockets";
    EXPECT_EQ(data().QueuedRockets.size(), c.waiting.size());
    std::vector<int> landings;
    // On an arrival effect this index is the room being landed in, one above the planet that sent
    // the rocket: planets 0 and 1 give 1 and 2.
    for (RocketArriveMonkeySpawner* l : Landings()) landings.push_back(l->rocketPlanetIndex);
    EXPECT_EQ(landings, c.landings);
}

INSTANTIATE_TEST_SUITE_P(
    Rockets, ReplayTest,
    ::testing::Values(
        ReplayCase{"StillFlying", {Make(0, 20, false, 1)}, {}, 5, true, {{0, 15}}, {}, {}},
        ReplayCase{"StillWaiting", {}, {Make(0, 8, true, 1)}, 5, true, {}, {3}, {}},
        ReplayCase{"WaitOverNowFlying", {}, {Make(0, 5, true, 1)}, 15, true, {{0, 20}}, {}, {}},
        // 100 s: the flying one arrives, and the waiting one left 95 s ago; flying first.
        ReplayCase{"BothArriveInOrder",
                   {Make(0, 20, false, 1)},
                   {Make(1, 5, true, 2)},
                   100,
                   true,
                   {},
                   {},
                   {1, 2}},
        ReplayCase{
            "LockedTargetKeptAtZero", {Make(0, 3, false, 1)}, {}, 100, false, {{0, 0}}, {}, {}},
        ReplayCase{"LeftWaitingWithNoTime", {}, {Make(0, 0, true, 1)}, 0, true, {{0, 30}}, {}, {}},
        // A damaged record: the final room sends no rocket, and no planet comes before 0.
        ReplayCase{"OutsideTheRoomsDropped",
                   {Make(3, 10, false, 1), Make(-1, 10, false, 2)},
                   {Make(7, 1, true, 3)},
                   0,
                   true,
                   {},
                   {},
                   {}}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

TEST_F(RocketsTest, AnArrivalInAnOpenRoomLandsAMonkeyOfItsLowestOrder) {
    room(1).SetIsUnlocked(true);
    // Calls the arrival step directly, so no flight has to run and only its outcome is tested.
    manager().ControlArrivedRocket(Make(0, 0, false, 1));
    ASSERT_EQ(Landings().size(), 1u);
    EXPECT_EQ(room(1).MonkeyCountByOrder(7), 0) << "the monkey steps out at touchdown";
    tw.Advance(1.5);
    EXPECT_EQ(room(1).MonkeyCountByOrder(7), 1);
    // The delivery also counts towards planet 0, the sender. Nothing is queued there, since the
    // monkey found room.
    EXPECT_EQ(planetRecord(0).currentRequiredMonkeysAmount, 1);
    EXPECT_EQ(planetRecord(0).queueMonkeys, 0);
    EXPECT_EQ(listener_->heard, 0);
    EXPECT_TRUE(Landings().empty());
}

TEST_F(RocketsTest, ArrivalsAtAFullRoomQueueTheMonkeyAtTheirPlanetUpToTheCap) {
    room(1).SetIsUnlocked(true);
    // Fills room 1 to its capacity, so an arriving monkey has no place to land.
    AddContainers(room(1), Room::MaxCapacity);
    PlanetStructure& planet = PlanetsManager::instance->GetPlanet(0)->structure;
    // One below the maximum, so the first arrival reaches the cap and the second must not pass it.
    // Both still join the queue, which is why it ends at 2 while the amount rises by only 1.
    planet.currentRequieredMonkeyAmount = planet.maxRequieredMonkeyAmount - 1;
    manager().ControlArrivedRocket(Make(0, 0, false, 1));
    manager().ControlArrivedRocket(Make(0, 0, false, 2));
    EXPECT_TRUE(Landings().empty());
    EXPECT_EQ(planetRecord(0).queueMonkeys, 2);
    EXPECT_EQ(planet.currentRequieredMonkeyAmount, planet.maxRequieredMonkeyAmount);
    // The planet's live structure and its saved record are separate objects, so the cap is checked
    // on both.
    EXPECT_EQ(planetRecord(0).currentRequiredMonkeysAmount, planet.maxRequieredMonkeyAmount);
    // One event for each arrival: the first fills the planet and the second finds it full.
    EXPECT_EQ(listener_->heard, 2);
}

TEST_F(RocketsTest, AnArrivalAtTheFinalRoomLeavesAGoldenContainer) {
    room(3).SetIsUnlocked(true);
    TutorialManager::Instance()._finishedTutorialIndex = 6;  // past the final room's own part
    const std::string galaxy = FinalRoomData::CurrentGalaxyKey();
    auto& golden = hub().finalRoomData->GoldenContainers();
    // A galaxy without an entry counts as 0, so the check holds whether or not the save already
    // has golden containers.
    const int before = golden.ContainsKey(galaxy) ? golden[galaxy] : 0;
    // Planet 2 sends to room 3, the final one, where the arrival is stored under the current
    // galaxy's key instead of landing a monkey.
    manager().ControlArrivedRocket(Make(2, 0, false, 1));
    EXPECT_EQ(golden[galaxy], before + 1);
    EXPECT_TRUE(Landings().empty()) << "no monkey lands there";
    EXPECT_TRUE(room(3).referencedPlanet->isUnlocked);
    // The saved number alone would not show that a container appeared, so the active ones in the
    // scene are counted too.
    int containers = 0;
    for (const auto& go : monkeys()._monkeyTrophyContainerObjectPooler->pooledObjects())
        containers += go && go->activeSelf();
    EXPECT_EQ(containers, 1);
}

TEST_F(RocketsTest, ALockedTargetDropsTheArrivalWithALogLine) {
    // Nothing opens room 1 in this test, so it relies on the fixture leaving that room locked.
    manager().ControlArrivedRocket(Make(0, 0, false, 1));
    EXPECT_TRUE(Landings().empty());
    // The text must match the game's log line word for word. Its id is the target room, 1, and not
    // the sending planet, 0.
    EXPECT_EQ(
        tw.log().Count("Room with id: 1 is not unlocked and should not arrive to next planet"), 1);
}

// The first rocket towards a locked room finishes its flight at once while the locked-planet
// popup shows, waits for the room and arrives in the second step after it opens; a second
// rocket to that room is not marked and flies its full time.
TEST_F(RocketsTest, TheFirstRocketToALockedRoomLandsSoonAfterThePopupOpensIt) {
    GameObject& popupObject = GameObject::Create("LockedPlanetPopUp");
    auto& popup = popupObject.AddComponent<LockedPlanetPopUp>();
    popup.handler = &popupObject.AddComponent<GenericPopUpHandler>();
    manager().CreateNewRocket(0);
    // Just past the 10 s gap, so the second rocket launches at once instead of joining the queue,
    // and both are flying when the popup opens.
    tw.Advance(10.5);  // the second leaves 10 s after the first
    manager().CreateNewRocket(0);
    ASSERT_EQ(data().LaunchedRockets.size(), 2u);
    // Copies of the shared pointers keep both records readable after an arrival takes one off the
    // list, and let the end of the test check which of them stayed.
    Rocket first = data().LaunchedRockets[0], second = data().LaunchedRockets[1];
    EXPECT_TRUE(first->isFirstRocketPlanet);
    EXPECT_FALSE(second->isFirstRocketPlanet);
    EXPECT_EQ(ActiveIcons(), 2);

    popup.handler->activated = true;  // fully open
    tw.Step();
    // The first rocket has flown about 10.5 of its 30 s, so one step could not use up the rest
    // without the popup's cut. The second has only just left and keeps nearly all its time.
    EXPECT_LE(first->timeRemaining, 0);
    EXPECT_GT(second->timeRemaining, 25);
    tw.Step();
    EXPECT_EQ(ActiveIcons(), 1) << "the first rocket's icon is off";
    tw.Step(5);
    EXPECT_EQ(data().LaunchedRockets.size(), 2u) << "it waits for the room";

    room(1).SetIsUnlocked(true);  // the popup's launch
    tw.Step();
    // The first step after the opening still shows both records; the arrival is handled in the
    // next one. Merging the two steps would lose this check.
    EXPECT_EQ(data().LaunchedRockets.size(), 2u);
    tw.Step();
    ASSERT_EQ(data().LaunchedRockets.size(), 1u);
    EXPECT_EQ(data().LaunchedRockets[0], second);
    EXPECT_GT(second->timeRemaining, 25);
}

TEST_F(RocketsTest, AGalaxyChangeStopsLandingsAndKeepsTheirMonkeysQueued) {
    room(1).SetIsUnlocked(true);
    manager().ControlArrivedRocket(Make(0, 0, false, 1));
    ASSERT_EQ(Landings().size(), 1u);
    // Posted while the effect is still running, before touchdown, so the monkey is neither in the
    // room nor in the queue yet.
    Misc::NotificationCenter::Instance().PostNotification(
        &rooms(), Save::NotificationKeys::OnStartGalaxyChange);
    EXPECT_TRUE(Landings().empty());
    EXPECT_EQ(planetRecord(0).queueMonkeys, 1) << "the monkey waits in the galaxy it was sent in";
    // Well past the moment of touchdown, to show that the stopped landing does not deliver late
    // and count the monkey twice.
    tw.Advance(2);
    EXPECT_EQ(room(1).MonkeyCountByOrder(7), 0);
}

// An arrival effect switched on without its Config (as the locked-planet popup does) delivers
// nothing, fresh or reused.
TEST_F(RocketsTest, AnArrivalEffectDeliversOnlyWhatItWasConfiguredFor) {
    room(1).SetIsUnlocked(true);
    manager().ControlArrivedRocket(Make(0, 0, false, 1));
    tw.Advance(1.5);
    ASSERT_EQ(room(1).MonkeyCountByOrder(7), 1);
    // The same pooled effect again, still holding room 1 and its position.
    engine::GameObject* reused = manager().rocketArrivedParticlePool->GetPooledObject();
    ASSERT_NE(reused, nullptr);
    auto* landing = reused->GetComponent<RocketArriveMonkeySpawner>();
    EXPECT_EQ(landing->rocketPlanetIndex, 1);
    // Switched on without a new Config. A delivery from the leftover target would raise both the
    // monkey count and planet 0's amount to 2.
    landing->Activate();
    tw.Advance(1.5);
    EXPECT_EQ(room(1).MonkeyCountByOrder(7), 1);
    EXPECT_EQ(planetRecord(0).currentRequiredMonkeysAmount, 1);
}

// Delivering needs 1 <= room < the number of rooms: room 0 has no planet before it, and the
// final room's index + 1 is no room.
TEST_F(RocketsTest, SpawnMonkeyRefusesRoomsOutsideTheRange) {
    // 0 and 4 lie just outside either end of the allowed 1 to 3, and -1 stands for a negative
    // index.
    for (int target : {0, 4, -1}) {
        engine::GameObject* go = manager().rocketArrivedParticlePool->GetPooledObject();
        auto* landing = go->GetComponent<RocketArriveMonkeySpawner>();
        landing->Config(target, room(0).transform().position());
        // Called directly instead of waiting for touchdown, so the range check inside it is what
        // gets tested.
        landing->SpawnMonkey();
    }
    EXPECT_TRUE(ShownByOrder().empty());
    EXPECT_EQ(room(0).CurrentMonkeys(), 0);
}

}  // namespace

// The speed button's purchase cuts what is left of every flight to a fifth; a rocket still
// waiting at its planet keeps its place ten seconds behind, and nothing changes without a purchase.
TEST_F(RocketsTest, TheSpeedButtonCutsEveryFlightToAFifth) {
    room(1).SetIsUnlocked(true);
    manager().CreateNewRocket(0);
    manager().CreateNewRocket(0);
    // The first rocket left at once and has about 25 s of flight left; the second has about 5 s of
    // its 10 s wait left.
    tw.Advance(5);
    ASSERT_EQ(data().LaunchedRockets.size(), 1u);
    ASSERT_EQ(data().QueuedRockets.size(), 1u);
    RocketStructure& flying = *data().LaunchedRockets[0];
    RocketStructure& waiting = *data().QueuedRockets[0];
    // Plain copies, since the references above follow the records and will show the shortened time
    // after the purchase.
    const float flightLeft = flying.timeRemaining;
    const float waitLeft = waiting.timeRemaining;

    // Without an active Speedster the call must change nothing. No frame runs in between, so the
    // times can be compared exactly.
    manager().SpeedUpFlyingRockets();
    EXPECT_FLOAT_EQ(flying.timeRemaining, flightLeft) << "Speedster is not running";

    RocketSpeedPwrUp& button = GameObject::Create("Speed").AddComponent<RocketSpeedPwrUp>();
    button.speedSterSO = ShopManager::Instance().modifierShop->FindPowerUp("Speedster");
    ASSERT_TRUE(button.speedSterSO);
    // Gives the player diamonds to pay with, as the button goes through the real purchase.
    GameManager::Instance().SetCurrentDiamonds(1000);
    button.PowerUpBottonON();
    ASSERT_TRUE(modifiers().IsSpeedsterActive());
    // About 25 s become 5, while the waiting rocket keeps its 5 s.
    EXPECT_NEAR(flying.timeRemaining, flightLeft / 5, 0.01);
    EXPECT_FLOAT_EQ(waiting.timeRemaining, waitLeft);

    // About 6.5 s, against the 25 the flight still needed. The waiting rocket leaves about 5 s
    // into this and has no time to arrive, so exactly one monkey is expected.
    tw.Advance(flightLeft / 5 + 1.5);
    EXPECT_EQ(room(1).MonkeyCountByOrder(room(1).minMonkeyOrder), 1) << "it landed early";
}
