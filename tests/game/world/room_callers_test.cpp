// The room queries that rockets, planets and the planet popups lean on, each with the case that
// tells a right answer from a near miss.
#include <gtest/gtest.h>

#include <any>

#include "foundation/notification_center.hpp"
#include "game/world/world_fixture.hpp"
#include "ui/bar_manager.hpp"
#include "world/baby_monkey_spawner.hpp"

namespace {

class RoomCallersTest : public WorldFixture {
protected:
    WorldOptions Options() override {
        WorldOptions o;
        o.withSpawner = true;
        return o;
    }
};

TEST_F(RoomCallersTest, ThePreviousRoomIsTheOneBeforeTheCurrentAndRoomZeroForRoomZero) {
    const int expected[] = {0, 0, 1, 2};
    for (int current = 0; current < 4; ++current) {
        rooms().UpdateCurrentRoom(current);
        ASSERT_EQ(rooms().currentRoom.get(), &room(current));
        EXPECT_EQ(rooms().GetPreviousRoom(), &room(expected[current])) << "from room " << current;
    }
}

TEST_F(RoomCallersTest, CreatingByOrderStopsAtAFullRoom) {
    AddContainers(room(0), Room::MaxCapacity - 1);
    room(0).CreateMonkeyByOrder(1);
    EXPECT_EQ(room(0).MonkeyCountByOrder(1), 1) << "13 occupants leave room for one";
    room(0).CreateMonkeyByOrder(1);
    EXPECT_EQ(room(0).MonkeyCountByOrder(1), 1) << "14 fill the room";
    EXPECT_EQ(room(0).CurrentMonkeys(), Room::MaxCapacity);
}

TEST_F(RoomCallersTest, AMonkeyForTheLockIsTakenFromWhicheverRoomHoldsOne) {
    room(2).SetIsUnlocked(true);
    Place(room(2), 13);
    EXPECT_FALSE(rooms().SearchAndRetrieveMonkeyForLock(12));
    EXPECT_EQ(room(2).MonkeyCountByOrder(13), 1);
    EXPECT_TRUE(rooms().SearchAndRetrieveMonkeyForLock(13));
    EXPECT_EQ(room(2).MonkeyCountByOrder(13), 0);
    EXPECT_FALSE(rooms().SearchAndRetrieveMonkeyForLock(13)) << "only one was there";
}

TEST_F(RoomCallersTest, ANewSpawnRatioReachesTheIncubator) {
    auto* spawner = room(0).GetComponent<BabyMonkeySpawner>();
    ASSERT_NE(spawner, nullptr);
    // The incubator takes the ratio and checks its upgrade, which restarts its countdown from
    // the interval it settles on.
    hub().PathData()->BabySpawnerRemainingTime = 999;
    rooms().UpdateRoomsSpawnRatio(4.25f);
    EXPECT_NEAR(hub().PathData()->BabySpawnerRemainingTime, spawner->spawnTime, 0.05);
}

TEST_F(RoomCallersTest, DiscoveringARoomsHighestOrderMarksItReached) {
    const auto post = [](int order) {
        Misc::NotificationCenter::DataTable data;
        data["monkeyOrder"] = order;
        Misc::NotificationCenter::Instance().PostNotification(
            nullptr, Save::NotificationKeys::NewMonkeyUnlocked, std::move(data));
    };
    post(room(0).maxMonkeyOrder - 1);
    EXPECT_FALSE(room(0).unlockedMaxMonkeyOrder());
    post(room(0).maxMonkeyOrder);
    EXPECT_TRUE(room(0).unlockedMaxMonkeyOrder());
    EXPECT_FALSE(room(1).unlockedMaxMonkeyOrder());
}

// The travel bar shows once the first room holds two of its highest order, while the tutorial has
// not passed its rocket part.
TEST_F(RoomCallersTest, TwoOfTheFirstRoomsHighestOrderShowTheTravelBar) {
    auto& bar = engine::GameObject::Create("Bar").AddComponent<BarManager>();
    tw.Step();
    const int top = room(0).maxMonkeyOrder;
    Place(room(0), top);
    EXPECT_FALSE(bar.travelBarShown);
    Place(room(0), top);
    EXPECT_TRUE(bar.travelBarShown);
}

}  // namespace
