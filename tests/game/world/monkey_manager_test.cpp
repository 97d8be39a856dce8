// The monkey manager: which orders a room takes, discovery and the delayed appearance of a new
// order, re-created saved monkeys, orders without data, and the galaxy change.
#include "world/monkey_manager.hpp"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "services/analytics_manager.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/galaxy_popup_manager.hpp"
#include "world_fixture.hpp"

using engine::Vector3;

namespace {

// Records the discoveries announced.
class DiscoveryListener : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DiscoveryListener, engine::Behaviour)
public:
    // One entry for each announcement, in the order they arrive; -1 stands for an announcement
    // that carried no data, so it can't pass for a monkey order.
    std::vector<int> orders;
    void NewMonkeyUnlocked(const Misc::NotificationCenter::Notification& n) {
        // The cast needs the value to be stored as exactly an int under "monkeyOrder"; another
        // type or a missing key throws instead of recording a wrong order.
        orders.push_back(n.data ? std::any_cast<int>(n.data->at("monkeyOrder")) : -1);
    }
    void Awake() override {
        Misc::NotificationCenter::Instance().AddObserver(this,
                                                         Save::NotificationKeys::NewMonkeyUnlocked);
    }
};
// Names the handler for the engine: the registration in Awake passes the object and the key, but
// no function.
ENGINE_METHODS(DiscoveryListener, ENGINE_M(NewMonkeyUnlocked))

class MonkeyManagerTest : public WorldFixture {
protected:
    // The base builds the world first, because monkeys() is used right after it. The subscriptions
    // come before the test body, so the lists hold what the test itself causes.
    void SetUp() override {
        WorldFixture::SetUp();
        listener = &engine::GameObject::Create("Listener").AddComponent<DiscoveryListener>();
        created = monkeys().MonkeyCreated.Subscribe(
            [this](int order) { createdOrders.push_back(order); });
        // The sink is static and captures this fixture. It keeps the event names and drops their
        // parameters.
        AnalyticsManager::SetSink(
            [this](const std::string& name, const AnalyticsManager::Parameters&) {
                analytics.push_back(name);
            });
    }
    // Clears the static sink so that it doesn't keep a lambda pointing at a destroyed fixture.
    void TearDown() override { AnalyticsManager::SetSink(nullptr); }

    MonkeysData& discovery() { return hub().PathData()->MonkeysData(); }
    // Returns 0 for an order that has no entry, so a test can't tell "not recorded" from "recorded
    // with amount 0".
    int discoveredAmount(int order) {
        for (const Save::Monkey& m : discovery().UnlockedMonkeys().monkeyReferences)
            if (m.monkeyOrder == order) return m.amount;
        return 0;
    }
    Vector3 centre() { return room(0).LevelBounds().center; }

    engine::Ref<DiscoveryListener> listener;
    engine::Connection created;
    // Filled by the MonkeyCreated event, separately from the listener's list: a re-created saved
    // monkey appears here but not among the announcements.
    std::vector<int> createdOrders;
    std::vector<std::string> analytics;
};

// Two limits apart from each other: the order must lie in the room's range, and a plain creation
// needs a free place. With 14 occupants order 1 is refused, yet a merge is allowed; order 7 is
// refused even as a merge.
TEST_F(MonkeyManagerTest, CanCreateMonkeyTable) {
    struct Case {
        int order;
        int occupants;
        bool isMerge;
        bool can;
    };
    // Room 0 of the first galaxy takes orders 1..6.
    const Case cases[] = {
        {1, 0, false, true},   {6, 13, false, true}, {7, 0, false, false}, {0, 0, false, false},
        {1, 14, false, false}, {1, 14, true, true},  {7, 14, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.order << " in " << c.occupants << (c.isMerge ? " merge" : ""));
        // The cases share one room, so the previous occupants go first; otherwise the 13 of one
        // case would add to the 14 of the next.
        room(0).RoomSaveData().monkeyContainers.clear();
        AddContainers(room(0), c.occupants);
        EXPECT_EQ(monkeys().CanCreateMonkey(c.order, room(0), c.isMerge), c.can);
    }
    auto pool = monkeys()._monkeyObjectPooler;
    // With the room emptied, order 1 would be accepted as in the first case, so the refusal can
    // come only from the missing pool. The pool is put back afterwards.
    monkeys()._monkeyObjectPooler = nullptr;
    room(0).RoomSaveData().monkeyContainers.clear();
    EXPECT_FALSE(monkeys().CanCreateMonkey(1, room(0), false));
    monkeys()._monkeyObjectPooler = pool;
}

// The table follows six orders to a room and three rooms to a galaxy, so it repeats after 18.
// Order 25 gives (25 - 1) % 18 = 6, and 6 / 6 = room 1; order 37 wraps to room 0. Orders below 1
// also give room 0.
TEST(MonkeyManagerRooms, GetRoomMonkeyBelongsTable) {
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0},  {1, 0},  {6, 0},  {7, 1},
                                         {12, 1}, {13, 2}, {18, 2}, {19, 0}, {24, 0},
                                         {25, 1}, {30, 1}, {31, 2}, {36, 2}, {37, 0}};
    for (auto [order, room] : cases)
        EXPECT_EQ(MonkeyManager::GetRoomMonkeyBelongs(order), room) << order;
}

TEST_F(MonkeyManagerTest, ANewOrderIsAnnouncedAtOnceAndAppearsASecondLaterHeldFromThePool) {
    MonkeyBehaviour* first = monkeys().CreateMonkey(5, room(0), centre());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(listener->orders, std::vector<int>{5});
    EXPECT_EQ(createdOrders, std::vector<int>{5});
    // The order is padded to two digits in the event name.
    EXPECT_EQ(analytics, std::vector<std::string>{"Unlock_Monkey_05"});
    EXPECT_EQ(discovery().MaxMonkeyOrder, 5);
    EXPECT_FALSE(first->gameObject().activeSelf());

    // Waiting, it is not handed out again.
    MonkeyBehaviour* second = monkeys().CreateMonkey(2, room(0), centre());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);

    // Stops one frame short of the second, then goes two frames on, to one frame past it. The
    // check thus brackets the delay without depending on the exact frame in which it ends.
    tw.Advance(1 - tw.frameDelta());
    EXPECT_FALSE(first->gameObject().activeSelf());
    tw.Advance(2 * tw.frameDelta());
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->order, 5);
    // The extra parentheses keep the comma in std::map<int, int> from splitting the macro's
    // arguments. Order 2 was new as well, and its wait has ended too.
    EXPECT_EQ((ShownByOrder()), (std::map<int, int>{{2, 1}, {5, 1}}));
}

TEST_F(MonkeyManagerTest, TheLowestOrderAppearsAtOnceAndAKnownOrderIsOnlyCounted) {
    MonkeyBehaviour* m = monkeys().CreateMonkey(1, room(0), centre());
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->gameObject().activeSelf());
    EXPECT_EQ(listener->orders, std::vector<int>{1});

    // The second monkey of order 1 raises the recorded amount and the total to 2 and fires
    // MonkeyCreated again, but adds no announcement.
    MonkeyBehaviour* again = monkeys().CreateMonkey(1, room(0), centre());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_EQ(listener->orders, std::vector<int>{1});
    EXPECT_EQ(discoveredAmount(1), 2);
    EXPECT_EQ(discovery().TotalMonkeysDiscovered, 2);
    EXPECT_EQ(createdOrders, (std::vector<int>{1, 1}));

    // A lower order found later keeps the highest order reached.
    monkeys().CreateMonkey(4, room(0), centre());
    monkeys().CreateMonkey(3, room(0), centre());
    EXPECT_EQ(discovery().MaxMonkeyOrder, 4);
}

TEST_F(MonkeyManagerTest, ReCreatedSavedMonkeysAnnounceNothingButAreCreated) {
    // The third argument is a bool here, not a position: this overload picks the place itself, at
    // the centre of the room in x.
    MonkeyBehaviour* m = monkeys().CreateMonkey(5, room(0), true);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->gameObject().activeSelf());
    EXPECT_EQ(m->transform().position().x, centre().x);
    EXPECT_TRUE(listener->orders.empty());
    EXPECT_EQ(discovery().TotalMonkeysDiscovered, 0);
    EXPECT_EQ(discoveredAmount(5), 0);
    EXPECT_EQ(createdOrders, std::vector<int>{5});
}

TEST_F(MonkeyManagerTest, AnOrderWithoutDataMakesNoMonkey) {
    // Taken before the call, so that the last check shows the refused creation did not grow the
    // pool.
    const std::size_t pooled = monkeys()._monkeyObjectPooler->pooledObjects().size();
    EXPECT_EQ(monkeys().CreateMonkey(37, room(0), centre()), nullptr);  // beyond the highest order
    EXPECT_TRUE(ShownByOrder().empty());
    EXPECT_TRUE(createdOrders.empty());
    EXPECT_TRUE(listener->orders.empty());
    EXPECT_EQ(monkeys()._monkeyObjectPooler->pooledObjects().size(), pooled);
}

TEST_F(MonkeyManagerTest, AGalaxyChangeCancelsAPendingAppearanceAndFreesTheMonkey) {
    MonkeyBehaviour* waiting = monkeys().CreateMonkey(5, room(0), centre());
    ASSERT_NE(waiting, nullptr);
    // Monkeys already on the floor, so the change has visible ones to clear besides the one still
    // waiting.
    Place(room(0), 1, 2);
    Misc::NotificationCenter::Instance().PostNotification(
        nullptr, Save::NotificationKeys::OnStartGalaxyChange);
    EXPECT_TRUE(ShownByOrder().empty());
    // Longer than the one-second wait: a delay that was still running would have switched the
    // monkey on by now.
    tw.Advance(2);
    EXPECT_FALSE(waiting->gameObject().activeSelf());
    EXPECT_FALSE(monkeys()._monkeyObjectPooler->IsReserved(waiting->gameObject()));
    EXPECT_EQ(room(0).CurrentMonkeys(), 0);  // the room starts over from its default record
}

// The locked-planet popup takes a monkey within its one-second wait: it never shows up.
TEST_F(MonkeyManagerTest, RemovingAMonkeyStillWaitingToAppearCancelsIt) {
    MonkeyBehaviour* waiting = monkeys().CreateMonkey(5, room(0), centre());
    ASSERT_NE(waiting, nullptr);
    // The call names an order, not an object, so it has to find the monkey of order 5 although
    // that one is still inactive.
    monkeys().RemoveMonkey(5);
    tw.Advance(2);
    EXPECT_TRUE(ShownByOrder().empty());
    // Besides staying hidden, the monkey must give up its reservation, or the pool could not hand
    // it out again.
    EXPECT_FALSE(monkeys()._monkeyObjectPooler->IsReserved(waiting->gameObject()));
}

TEST_F(MonkeyManagerTest, ANewGalaxyStartsWithOneMonkeyOfItsLowestOrderAndNothingOfTheLastOne) {
    Place(room(0), 1, 3);
    auto& galaxies = GalaxyPopupManager::Instance();
    hub().UnlockPath(1);
    hub().LoadPath(1, *galaxies.GalaxyDictionary.at(1), true);
    // Loading spreads over frames, so the loop waits for both the end of loading and the new
    // index. The limit of 500 steps turns a load that hangs into a failed assertion below.
    for (int i = 0; i < 500 && (hub().loading() || hub().CurrentPathIndex != 1); ++i) tw.Step();
    ASSERT_EQ(hub().CurrentPathIndex, 1);
    // The galaxy before it covers orders 1 to 18, three rooms of six, so this one begins at 19.
    EXPECT_EQ(room(0).minMonkeyOrder, 19);
    EXPECT_EQ((ShownByOrder()), (std::map<int, int>{{19, 1}}));
    EXPECT_EQ(room(0).MonkeyCountByOrder(19), 1);
    EXPECT_EQ(room(0).MonkeyCountByOrder(1), 0);
    EXPECT_EQ(listener->orders.back(), 19);
}

TEST_F(MonkeyManagerTest, ABoughtBoxStandsInTheCentreUntilTheFirstTutorialPartIsDone) {
    auto& tutorial = TutorialManager::Instance();
    const engine::Bounds floor = room(0).LevelBounds();
    // -1 means that no tutorial part is finished, 0 that the first one is.
    tutorial._finishedTutorialIndex = -1;
    const Vector3 first = monkeys().CreateBoxVenderMonkeyContainer(floor, 3);
    // The z of the place is the centre's y, not its z.
    EXPECT_EQ(first, Vector3(floor.center.x, floor.center.y, floor.center.y));
    tutorial._finishedTutorialIndex = 0;
    bool offCentre = false;
    for (int i = 0; i < 5; ++i) {
        const Vector3 p = monkeys().CreateBoxVenderMonkeyContainer(floor, 3);
        // The z is replaced by the floor's own, since the returned one need not lie within the
        // bounds; the check is about x and y.
        EXPECT_TRUE(floor.Contains({p.x, p.y, floor.center.z}));
        // One place off the centre in five tries is enough, as a single one might fall on it.
        offCentre = offCentre || p.x != floor.center.x;
    }
    EXPECT_TRUE(offCentre);
    int shownBoxes = 0;
    for (const auto& box : monkeys()._monkeyBoxContainerObjectPooler->pooledObjects())
        if (box->activeSelf()) ++shownBoxes;
    // One box from the centre and five from the loop; none replaces an earlier one.
    EXPECT_EQ(shownBoxes, 6);
}

}  // namespace
