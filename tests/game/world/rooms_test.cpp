// Rooms and their income: counts per order, capacity, the one-second income, the trophy bonus,
// queued monkeys moving in, the saved room index, placement inside a floor, and the game
// scene's rooms and loading order.
#include "world/rooms_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/render_test_support.hpp"
#include "engine/render/sprite_library.hpp"
#include "game/economy/power_up_support.hpp"
#include "scenes/game_scene.hpp"
#include "ui/text_manager.hpp"
#include "world/baby_monkey_spawner.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/room_position_utils.hpp"
#include "world_fixture.hpp"

using engine::Decimal;
using engine::Vector3;

namespace {

// Counts the income posts it receives.
class GoldListener : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GoldListener, engine::Behaviour)
public:
    int posts = 0;
    // The coins as they stood at each post. A payment made after its post would leave the old
    // amount here.
    std::vector<Decimal> coinsAtPost;
    void GoldUpdated() {
        ++posts;
        coinsAtPost.push_back(GameDataManager::Instance().PathData()->Coins);
    }
    void Awake() override {
        Misc::NotificationCenter::Instance().AddObserver(this, Save::NotificationKeys::GoldUpdated);
    }
};
ENGINE_METHODS(GoldListener, ENGINE_M(GoldUpdated))

using RoomsTest = WorldFixture;

TEST_F(RoomsTest, UpdateMonkeyReferenceTable) {
    struct Case {
        const char* what;
        // The room's single entry before the call, written straight into the saved list.
        int startOrder, startAmount;  // 0: no entry at start
        int order, amount;
        std::optional<int> after;  // nullopt: no entry afterwards
        // Whether a warning containing "ignored" is expected.
        bool warns;
    };
    // The limit of 16 applies to raising an entry that exists: 14 + 5 = 19 is held at 16, while a
    // new entry of 20 stays 20. A drop below zero, 2 - 3, removes the entry instead of keeping a
    // negative one. Of the two ignored calls, only taking from an absent order warns.
    const Case cases[] = {
        {"raise held at 16", 1, 14, 1, 5, 16, false},
        {"drop to 0 removes the entry", 1, 2, 1, -3, std::nullopt, false},
        {"new entry takes its amount", 0, 0, 2, 3, 3, false},
        {"new entry is not clamped", 0, 0, 2, 20, 20, false},
        {"taking from an order not here is ignored", 0, 0, 3, -2, std::nullopt, true},
        {"an order without data is ignored", 0, 0, 37, 1, std::nullopt, false},
    };
    Room& r = room(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty list and, below, an empty log, so that neither an entry
        // nor a warning is carried over from the case before.
        r.RoomSaveData().monkeyReferences.clear();
        if (c.startOrder)
            r.RoomSaveData().monkeyReferences.push_back({c.startOrder, c.startAmount, 1.0});
        tw.log().Clear();
        r.UpdateMonkeyReference(c.order, c.amount);
        const auto& refs = r.RoomSaveData().monkeyReferences;
        auto it = std::find_if(refs.begin(), refs.end(),
                               [&](const Save::Monkey& m) { return m.monkeyOrder == c.order; });
        if (c.after) {
            // Must be fatal, since the next line reads through the iterator.
            ASSERT_NE(it, refs.end());
            EXPECT_EQ(it->amount, *c.after);
        } else {
            EXPECT_EQ(it, refs.end());
        }
        // Holds in each case: an entry that is left has at least one monkey.
        for (const Save::Monkey& m : refs) EXPECT_GT(m.amount, 0);
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "ignored") > 0, c.warns);
    }
    // A new entry earns with the rate of its data: order 2 makes 2.5 a second each.
    r.RoomSaveData().monkeyReferences.clear();
    // 2 * 2.5 = 5. The manager's total is read without a step in between, so the change of a count
    // has to recompute it at once.
    r.UpdateMonkeyReference(2, 2);
    EXPECT_DOUBLE_EQ(r.CoinsPerSecond(), 5.0);
    EXPECT_EQ(rooms().coinsPerSecond, Decimal(5));
}

// Monkeys, containers and boxes share one limit: 10 + 3 = 13 leaves a place, and one box makes 14.
TEST_F(RoomsTest, FourteenOccupantsOfAnyKindFillARoom) {
    Room& r = room(0);
    Place(r, 1, 10);
    AddContainers(r, 3);
    EXPECT_EQ(r.CurrentMonkeys(), 13);
    EXPECT_FALSE(r.IsAtMaxCapacity());
    // Pushed into the saved list without telling the room, so the count has to be taken from the
    // saved data whenever it is asked for.
    r.RoomSaveData().monkeyBoxes.push_back({4, {}});
    EXPECT_EQ(r.CurrentMonkeys(), 14);
    EXPECT_TRUE(r.IsAtMaxCapacity());
}

TEST_F(RoomsTest, IncomeFromOpenRoomsEverySecondDoubledWhileHappyMonkeyRuns) {
    auto& listener = engine::GameObject::Create("Listener").AddComponent<GoldListener>();
    Place(room(0), 1, 2);  // 2 a second
    Place(room(1), 7, 1);  // locked room: 244 a second, not paid
    // The total leaves locked rooms out: 2, not 2 + 244.
    EXPECT_EQ(rooms().coinsPerSecond, Decimal(2));
    const Decimal start = coins();
    // Three seconds make three payments of 2, with one post for each.
    tw.Advance(3);
    EXPECT_EQ(coins() - start, Decimal(6));
    // Fatal, because the lines below read the first and last entry of the list.
    ASSERT_EQ(listener.posts, 3);
    // Each post follows its payment.
    EXPECT_EQ(listener.coinsAtPost.back(), coins());
    EXPECT_EQ(listener.coinsAtPost.front(), start + Decimal(2));

    // Runs for 60 seconds, well past the two that follow, so both payments are doubled: 2 * 2 * 2
    // = 8.
    SetPowerUp(modifiers(), ModifiersControl::HappyMonkeyName,
               {.level = 1, .duration = 60, .stored = 60, .running = 60});
    const Decimal before = coins();
    tw.Advance(2);
    EXPECT_EQ(coins() - before, Decimal(8));
    EXPECT_EQ(TextManager::Instance().coinsPerSec, Decimal(2));  // the shown rate is not doubled
}

// With an income of zero the post is left out too, not just the payment.
TEST_F(RoomsTest, NothingIsPaidOrPostedWithoutIncome) {
    auto& listener = engine::GameObject::Create("Listener").AddComponent<GoldListener>();
    const Decimal start = coins();
    tw.Advance(3);
    EXPECT_EQ(coins(), start);
    EXPECT_EQ(listener.posts, 0);
}

// A special fusion asks for a rocket at the current planet: the first leaves at once, the second
// waits its turn in the galaxy's saved queue.
TEST_F(RoomsTest, ASpecialFusionQueuesARocketAtTheCurrentPlanet) {
    // Both posts come within one frame, so the second request finds the first rocket already
    // launched and has to queue.
    Misc::NotificationCenter::Instance().PostNotification(
        &rooms(), Save::NotificationKeys::SpecialMonkeyFusion);
    Misc::NotificationCenter::Instance().PostNotification(
        &rooms(), Save::NotificationKeys::SpecialMonkeyFusion);
    RocketsData& rockets = hub().PathData()->RocketsData();
    // Counts both requests, the waiting one included, and the ids follow the same count: 1 flies,
    // 2 waits.
    EXPECT_EQ(rockets.SentRockets, 2);
    ASSERT_EQ(rockets.LaunchedRockets.size(), 1u);
    EXPECT_EQ(rockets.LaunchedRockets[0]->planetIndex, 0);
    EXPECT_EQ(rockets.LaunchedRockets[0]->rocketId, 1);
    ASSERT_EQ(rockets.QueuedRockets.size(), 1u);
    EXPECT_EQ(rockets.QueuedRockets[0]->rocketId, 2);
    EXPECT_TRUE(rockets.QueuedRockets[0]->isQueue);
}

TEST_F(RoomsTest, TheTrophyBonusIsAddedOnceAfterTwoQuickRecomputations) {
    // The bonus is 3 * 100 = 300 a second on top of what the rooms earn.
    collectibles().currentGalaxyCollectibles = 3;
    collectibles().trophyMonkeysCoinsPerSecond = 100;
    Place(room(0), 1, 2);
    tw.Advance(1);
    // A merge: -2 for the pair, +1 for the result, in one frame.
    room(0).UpdateMonkeyReference(1, -2);
    room(0).UpdateMonkeyReference(2, 1);
    // Straight after the merge the total holds the rooms alone, one monkey of order 2 at 2.5. The
    // bonus joins it within the next half second.
    EXPECT_EQ(rooms().coinsPerSecond, Decimal::Parse("2.5").value());
    tw.Advance(0.5);
    EXPECT_EQ(rooms().coinsPerSecond, Decimal::Parse("302.5").value());
    EXPECT_EQ(TextManager::Instance().coinsPerSec, Decimal::Parse("302.5").value());
    // A bonus added once for each of the two recomputations would give 602.5; a second later the
    // total must still be 302.5.
    tw.Advance(1);
    EXPECT_EQ(rooms().coinsPerSecond, Decimal::Parse("302.5").value());
}

// Room 1 shown with 13 occupants; three monkeys wait at planet 0.
class QueueDrainTest : public WorldFixture {
protected:
    // Planet 0 feeds room 1, where 13 containers leave one place. The queue is filled last and
    // straight in the record, so all three still wait when a test makes its first call.
    void SetUp() override {
        WorldFixture::SetUp();
        room(1).SetIsUnlocked(true);
        room(2).SetIsUnlocked(true);
        rooms().UpdateCurrentRoom(1);
        AddContainers(room(1), 13);
        planetRecord(0).queueMonkeys = 3;
    }
    // Counts the monkeys on screen, not the saved ones, by their x within the room's floor. The
    // rooms stand side by side along x, so y need not be checked.
    int shownInRoom(int i) {
        int n = 0;
        const engine::Bounds floor = room(i).LevelBounds();
        for (MonkeyBehaviour* m : monkeys().ActiveMonkeys()) {
            const Vector3 p = m->transform().position();
            if (p.x >= floor.min().x && p.x <= floor.max().x) ++n;
        }
        return n;
    }
};

TEST_F(QueueDrainTest, OneMovesInThenTheFullRoomStopsTheDrain) {
    rooms().CheckForSpaceInRooms();
    // The monkey leaves the queue when it is sent, about a second before the room counts it.
    EXPECT_EQ(planetRecord(0).queueMonkeys, 2);  // sent at once
    tw.Advance(1.1);
    EXPECT_EQ(room(1).MonkeyCountByOrder(7), 1);  // landed: the room's lowest order
    EXPECT_TRUE(room(1).IsAtMaxCapacity());
    // Long enough for more landings, so the unchanged queue below shows that the drain has stopped
    // and is not just slow.
    tw.Advance(3);
    EXPECT_EQ(shownInRoom(1), 1);  // a first of its order shows a second after it landed
    EXPECT_EQ(planetRecord(0).queueMonkeys, 2);
    // The next count drop makes space and restarts it.
    room(1).RoomSaveData().monkeyContainers.pop_back();
    // The container taken out above and this monkey bring the room from 14 to 12. Two places are
    // free, yet one monkey leaves at once: they are sent one at a time.
    room(1).UpdateMonkeyReference(7, -1);
    EXPECT_EQ(planetRecord(0).queueMonkeys, 1);
}

TEST_F(QueueDrainTest, ALandingInARoomThatFilledMeanwhileGoesBackToTheQueue) {
    rooms().CheckForSpaceInRooms();
    EXPECT_EQ(planetRecord(0).queueMonkeys, 2);
    // Takes the last place after the monkey was sent, so the check made at sending no longer holds
    // and the landing has to check again.
    AddContainers(room(1), 1);  // a container appears while the rocket comes down
    tw.Advance(3);
    EXPECT_EQ(room(1).MonkeyCountByOrder(7), 0);
    EXPECT_EQ(shownInRoom(1), 0);
    // 2 + 1 = 3: the monkey that found no place is neither lost nor squeezed in as a fifteenth.
    EXPECT_EQ(planetRecord(0).queueMonkeys, 3);
}

TEST_F(QueueDrainTest, ARoomChangeDoesNotPourTheQueueIntoTheRoomShownNext) {
    room(1).RoomSaveData().monkeyContainers.resize(11);  // space for three
    rooms().CheckForSpaceInRooms();
    // The shown room changes while the drain for room 1 is under way. Room 2 is open and empty, so
    // a drain that looked up the current room at each step would put monkeys there.
    rooms().UpdateCurrentRoom(2);
    tw.Advance(4);
    // 14 - 11 = 3 places take all three waiting monkeys, so the queue ends empty.
    EXPECT_EQ(room(1).MonkeyCountByOrder(7), 3);
    EXPECT_EQ(room(2).CurrentMonkeys(), 0);
    EXPECT_EQ(planetRecord(0).queueMonkeys, 0);
}

TEST(RoomPositions, PlacementStaysInsideTheFloorShrunkByTheSprite) {
    engine::TestWorld tw;
    // Centre and size: the floor spans -2 to 2, and half the sprite, 0.5, comes off each side.
    const engine::Bounds floor({0, 0, 0}, {4, 4, 0});
    const Vector3 sprite{1, 1, 0};  // inside box: -1.5..1.5
    // The centre keeps its x and y, and z is set to y, here -1. The random picks below must keep
    // the same rule of z equal to y.
    EXPECT_EQ(RoomPositionUtils::PickCenterPositionInsideRoom({{2, -1, 0}, {4, 4, 0}}, sprite),
              Vector3(2, -1, -1));
    bool clampedAtWall = false;
    // The picks are random, so the bounds are checked over many draws; 200 tries also make it all
    // but certain that one step goes out through the wall.
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = RoomPositionUtils::PickRandomPositionInsideRoom(floor, sprite);
        EXPECT_TRUE(p.x >= -1.5f && p.x <= 1.5f && p.y >= -1.5f && p.y <= 1.5f);
        EXPECT_EQ(p.z, p.y);

        // From the right wall: a step out comes back to the wall, a step in stays as drawn.
        const Vector3 from{1.5f, 0, 0};
        const Vector3 m = RoomPositionUtils::PickPositionToMoveInsideRoom(floor, from, sprite);
        EXPECT_TRUE(m.x >= -1.5f && m.x <= 1.5f && m.y >= -1.5f && m.y <= 1.5f);
        EXPECT_EQ(m.z, m.y);
        const float step = std::max(std::abs(m.x - from.x), std::abs(m.y - from.y));
        // A move changes each axis by at most 1, and pulling it back to the wall can only shorten
        // it.
        EXPECT_LE(step, 1.0f);
        // Standing exactly on the wall with a changed y means that the step went outward in x and
        // was pulled back. The check on y leaves out a step that did not move at all.
        if (m.x == 1.5f && m.y != 0) clampedAtWall = true;
    }
    EXPECT_TRUE(clampedAtWall);
}

// A file whose saved room index is beyond the rooms, negative, or a locked room.
struct SavedRoomCase {
    int saved;
    bool room2Open;
    // The room expected on screen, and also the index the save must hold afterwards.
    int shown;
};
// Googletest finds this by its name and argument type, and prints for example "saved 9 with room 2
// open shows 2" instead of raw bytes.
void PrintTo(const SavedRoomCase& c, std::ostream* os) {
    *os << "saved " << c.saved << (c.room2Open ? " with room 2 open" : "") << " shows " << c.shown;
}
class SavedRoomIndexTest : public WorldFixture,
                           public ::testing::WithParamInterface<SavedRoomCase> {
protected:
    WorldOptions Options() override {
        WorldOptions o;
        // Copied into the lambda by value, because the lambda is run after this function has
        // returned.
        const SavedRoomCase c = GetParam();
        o.beforeLoad = [c](GameDataManager& hub) {
            hub.PathData()->RoomsData().RoomIndex = c.saved;
            // Without a record room 2 stays locked, and the save then holds no room record at all.
            if (!c.room2Open) return;
            auto open = std::make_shared<Save::Room>();
            open->index = 2;
            open->isUnlocked = true;
            hub.PathData()->RoomsData().UnlockedRooms().roomReferences.push_back(open);
        };
        return o;
    }
};

TEST_P(SavedRoomIndexTest, ShowsAnOpenRoomThatExists) {
    const SavedRoomCase c = GetParam();
    EXPECT_EQ(rooms().currentRoom.get(), &room(c.shown));
    // The index in the save is corrected as well, so the bad value does not outlive the load.
    EXPECT_EQ(hub().PathData()->RoomsData().RoomIndex, c.shown);
    auto& mover = *CameraBehaviour::RoomMovement::Instance;
    EXPECT_EQ(mover.activeRoom, c.shown);
    EXPECT_EQ(mover.transform().position().x,
              RoomsManager::kRoomSeparation * static_cast<float>(c.shown));
}
// A locked 2, a 9 and a -2 fall back to room 0 when nothing else is open. With room 2 open, 9
// leads to 2, the last open room, and not to 3, the nearest one that exists.
INSTANTIATE_TEST_SUITE_P(Rooms, SavedRoomIndexTest,
                         ::testing::Values(SavedRoomCase{2, false, 0}, SavedRoomCase{9, false, 0},
                                           SavedRoomCase{-2, false, 0}, SavedRoomCase{2, true, 2},
                                           SavedRoomCase{9, true, 2}));

// A returning player: room 0 saved with two monkeys of order 1.
class ReturningRoomsTest : public WorldFixture {
protected:
    WorldOptions Options() override {
        WorldOptions o;
        o.beforeLoad = [](GameDataManager& hub) {
            auto saved = std::make_shared<Save::Room>();
            saved->index = 0;
            saved->isUnlocked = true;
            // Order 1, two monkeys, one coin a second each: the room earns 2 a second.
            saved->monkeyReferences.push_back({1, 2, 1.0});
            hub.PathData()->RoomsData().UnlockedRooms().roomReferences.push_back(saved);
        };
        return o;
    }
};

TEST_F(ReturningRoomsTest, SavedMonkeysComeBackAndTheFirstPaymentComesOneSecondAfterLoading) {
    // The extra parentheses keep the commas of the map from splitting the macro's arguments.
    EXPECT_EQ((ShownByOrder()), (std::map<int, int>{{1, 2}}));
    EXPECT_EQ(room(0).MonkeyCountByOrder(1), 2);
    // Monkeys restored from the file must not count as new discoveries.
    EXPECT_EQ(hub().PathData()->MonkeysData().TotalMonkeysDiscovered, 0);
    const Decimal start = coins();
    // Stays at -1 if no payment comes within 200 steps, and the lower bound below then fails.
    double paidAt = -1;
    for (int i = 0; i < 200 && paidAt < 0; ++i) {
        tw.Step();
        if (coins() != start) paidAt = engine::Time::time();
    }
    // The loop ends at the first change of the coins, so this is a single payment.
    EXPECT_EQ(coins() - start, Decimal(2));
    EXPECT_GE(paidAt - loadTime(), 1.0);
    // Payments fall on frames, so the first may come up to one frame after the full second, but no
    // later.
    EXPECT_LE(paidAt - loadTime(), 1.0 + tw.frameDelta());
}

// The real game scene.
class GameSceneRoomsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Load([] { game::scenes::BuildGameScene(); });
        // Loading spreads over several frames. The limit of 500 turns a load that never ends into
        // a failure instead of a hang.
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
    }
    // Static, because it is called to initialise the member below, before the fixture is fully
    // built.
    static engine::TestWorld::Options WithData() {
        engine::TestWorld::Options o;
        o.withDataDir = true;
        return o;
    }
    engine::TestWorld tw{WithData()};
};

TEST_F(GameSceneRoomsTest, RoomsManagerHearsLoadingBeforeTheIncubatorAndTheGameManager) {
    const auto observers = Misc::NotificationCenter::Instance().Observers("OnFinishLoadingData");
    // The place in the observer list, or -1 if nobody of that type listens. The ASSERT_GE lines
    // are needed because a missing rooms manager at -1 would pass both comparisons.
    auto position = [&](auto isIt) {
        auto it = std::find_if(observers.begin(), observers.end(), isIt);
        return it == observers.end() ? -1 : static_cast<int>(it - observers.begin());
    };
    const int rooms =
        position([](const engine::Component* c) { return dynamic_cast<const RoomsManager*>(c); });
    const int spawner = position(
        [](const engine::Component* c) { return dynamic_cast<const BabyMonkeySpawner*>(c); });
    const int game =
        position([](const engine::Component* c) { return dynamic_cast<const GameManager*>(c); });
    ASSERT_GE(rooms, 0);
    ASSERT_GE(spawner, 0);
    ASSERT_GE(game, 0);
    EXPECT_LT(rooms, spawner);
    EXPECT_LT(rooms, game);
}

TEST_F(GameSceneRoomsTest, RoomsStandOnAFixedWidthAndThePlanetBarEntersOnlyOpenRooms) {
    auto& rooms = RoomsManager::Instance();
    ASSERT_EQ(rooms.availableRooms.size(), 4u);
    for (std::size_t i = 0; i < rooms.availableRooms.size(); ++i)
        EXPECT_EQ(rooms.availableRooms[i]->transform().position(),
                  Vector3(RoomsManager::kRoomSeparation * static_cast<float>(i), 0, 0));
    EXPECT_EQ(rooms.availableRooms[0]->GetComponent<BabyMonkeySpawner>() != nullptr, true);
    EXPECT_EQ(rooms.currentRoom.get(), rooms.availableRooms[0].get());

    auto& bar = *PlanetBarSelectorManager::Instance;
    engine::Transform& camera = engine::Camera::main()->transform();
    // Neither the camera nor the current room may move: a click on a locked planet has to be
    // refused before anything changes.
    bar.OnClickPlanet(1);  // locked: no rocket can be on its way
    EXPECT_EQ(camera.position().x, 0);
    EXPECT_EQ(rooms.currentRoom.get(), rooms.availableRooms[0].get());

    rooms.availableRooms[1]->SetIsUnlocked(true);
    bar.OnClickPlanet(1);
    // Room 1 is reached through the bar, and camera, current room and saved index must all follow.
    EXPECT_EQ(camera.position(), Vector3(RoomsManager::kRoomSeparation, 0, -10));
    EXPECT_EQ(rooms.currentRoom.get(), rooms.availableRooms[1].get());
    EXPECT_EQ(GameDataManager::Instance().PathData()->RoomsData().RoomIndex, 1);

    // Stepping past either end changes nothing.
    rooms.UpdateCurrentRoom(3);
    // The bool form steps by one room, false towards the last and true towards the first, while an
    // int names the room. Passing false as an int would jump to room 0, which the next check would
    // catch.
    rooms.UpdateCurrentRoom(false);
    EXPECT_EQ(rooms.currentRoom.get(), rooms.availableRooms[3].get());
    rooms.UpdateCurrentRoom(0);
    rooms.UpdateCurrentRoom(true);
    EXPECT_EQ(rooms.currentRoom.get(), rooms.availableRooms[0].get());
}

// A monkey whose feet stand anywhere in a room's floor box is drawn on the backdrop's floor,
// not over its side walls: at the back of the floor, where the walls reach furthest in, both
// lower corners of its picture are floor (a side-wall pixel looks like the window's edge
// column of the same row).
TEST(RoomFloor, AMonkeyAtTheFloorBoxsBackCornersStandsOnTheDrawnFloor) {
    for (const char* backdrop :
         {"room_01_1_bg", "room_01_2_bg", "room_01_3_bg", "room_02_1_bg", "room_02_2_bg",
          "room_02_3_bg", "final_room_bg_1", "final_room_bg_2", "final_room_bg_3"}) {
        engine::TestWorld tw;
        engine::Screen::SetSize(720, 1280);  // 80 pixels a unit, as the backdrops are drawn
        // A monkey's centre may stand on the edge of the floor box, so its picture reaches half
        // its width further out.
        const float halfWidth = engine::SpriteLibrary::Load("monkey_01").size().x / 2;
        // With a width of zero the test would look at the box's own edge instead of the picture's
        // corners.
        ASSERT_GT(halfWidth, 0);
        test::MakeCamera(8);
        game::scenes::RegisterRoomPrefabs();
        Room& room = game::scenes::BuildRoom(0, false, false);
        // The same room is given each backdrop in turn, so one floor box has to suit all nine
        // pictures.
        room.GetComponent<engine::SpriteRenderer>()->SetSprite(
            engine::SpriteLibrary::Load(backdrop));
        tw.Step();
        const engine::Bounds box = room.LevelBounds();
        // World x 0 is the middle column, 360, and one unit is 80 pixels: x = 1 falls on column
        // 440. Rows work the same way around 640 and grow with y, so the top of the box is the
        // back of the floor.
        auto pixelX = [](float x) { return static_cast<int>(std::lround(360 + 80 * x)); };
        const int row = static_cast<int>(std::lround(640 + 80 * box.max().y));
        const int left = pixelX(box.min().x - halfWidth), right = pixelX(box.max().x + halfWidth);
        ASSERT_GT(left, 0) << backdrop;  // inside the backdrop at all
        ASSERT_LT(right, 719) << backdrop;
        // The second row lies 4 pixels nearer the front, so the result does not hang on a single
        // line of the picture.
        for (int r : {row, row - 4}) {
            EXPECT_NE(test::FramePixel(left, r), test::FramePixel(0, r)) << backdrop;
            EXPECT_NE(test::FramePixel(right, r), test::FramePixel(719, r)) << backdrop;
        }
    }
}

}  // namespace
