// The room mover and the planets: camera places, the order of a room change's effects, missing
// rooms counted as locked, the arrow keys, and the binding of the planets to their records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/world/world_fixture.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/planets_manager.hpp"
#include "world/rockets_manager.hpp"

namespace {

using engine::GameObject;

// The list belongs to the running test's fixture; the listener is made by the engine and has no
// link to that fixture, so it finds the list through this pointer. SetUp sets it and TearDown
// clears it, which leaves it null between tests.
std::vector<std::string>* gEvents = nullptr;

// Hears the rooms manager's RoomChanged message.
class RoomChangedListener : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RoomChangedListener, engine::Behaviour)
public:
    // Notes the saved room index as it stands when the message arrives, which tells a test whether
    // the index was written before the announcement.
    void RoomChanged() {
        if (gEvents)
            gEvents->push_back("message room " +
                               std::to_string(RoomsManager::Instance().RoomsData->RoomIndex));
    }
    void Awake() override {
        Misc::NotificationCenter::Instance().AddObserver(this, Save::NotificationKeys::RoomChanged);
    }
};
}  // namespace
ENGINE_METHODS(RoomChangedListener, ENGINE_M(RoomChanged))

namespace {

class RoomMovementTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // A fatal assertion in the base SetUp ends only that function, so without this check the
        // lines below would run on a half-built world.
        if (HasFatalFailure()) return;
        // Set before the listener exists, so nothing it hears is lost. The list must still be
        // empty when a test begins, because the order test compares it whole.
        gEvents = &events;
        GameObject::Create("Listener").AddComponent<RoomChangedListener>();
        GameObject::Create("Selector").AddComponent<PlanetBarSelectorManager>();
        tw.Step();
    }
    // The list is a member and dies with the fixture, so the pointer has to be dropped here.
    void TearDown() override { gEvents = nullptr; }
    CameraBehaviour::RoomMovement& mover() { return *CameraBehaviour::RoomMovement::Instance; }
    float CameraX() { return mover().transform().position().x; }
    // Holds the key for one frame, then lets a frame pass with it up. Without the second frame,
    // two presses of the same key in a row would look like one long hold.
    void Press(engine::KeyCode key) {
        engine::InputSystem::InjectKey(key, true);
        tw.Step();
        engine::InputSystem::InjectKey(key, false);
        tw.Step();
    }

    std::vector<std::string> events;
};

TEST_F(RoomMovementTest, TheCameraStandsOnEachRoomAndFurtherRightInTheFinalRoom) {
    const float sep = CameraBehaviour::RoomMovement::RoomSeparation();
    // With rooms 60 apart the places are 0, 60, 120 and 3 * 60 + 14 = 194.
    const float expected[] = {0, sep, 2 * sep, 3 * sep + 14};
    for (int i = 0; i < 4; ++i) {
        mover().SetCameraPosition(i);
        EXPECT_FLOAT_EQ(CameraX(), expected[i]) << "room " << i;
        EXPECT_FLOAT_EQ(mover().transform().position().z, -10);
        // The room's floor lies under the camera (the final room's left part).
        EXPECT_NEAR(room(i).transform().position().x, i * sep, 1e-4);
    }
}

TEST_F(RoomMovementTest, ItMeasuresTheViewOfItsCamera) {
    GameObject& cam = GameObject::Create("Camera");
    // The size is set before the mover is added, and the mover's fields are read without a step,
    // so it has to measure the camera as it is added.
    cam.AddComponent<engine::Camera>().SetOrthographicSize(8);
    auto& mover = cam.AddComponent<CameraBehaviour::RoomMovement>();
    // Twice the orthographic size, 2 * 8 = 16. The width follows from the screen's shape: 16 * 720
    // / 1280 = 9.
    EXPECT_NEAR(mover.cameraWorldHeight, 16, 1e-3);
    EXPECT_NEAR(mover.cameraWorldWidth, 9, 1e-3);  // the 720 x 1280 screen
    // Rooms stand further apart than any view is wide, so no neighbour shows.
    EXPECT_GT(CameraBehaviour::RoomMovement::RoomSeparation(), mover.cameraWorldWidth + 10);
}

TEST_F(RoomMovementTest, AChangeMovesTheCameraThenAnnouncesItThenSelectsAndSavesTheRoom) {
    // Opened first, so that the popup of a locked room plays no part in the order.
    room(1).SetIsUnlocked(true);
    engine::Connection c = CameraBehaviour::RoomMovement::RoomChanged.Subscribe([&](int n) {
        events.push_back("event " + std::to_string(n) + " camera at " +
                         std::to_string(static_cast<int>(CameraX())) + " room " +
                         std::to_string(RoomsManager::Instance().RoomsData->RoomIndex));
    });
    mover().ChangeRoom(1);
    // The event finds the camera already at the new place while the saved index is still 0; the
    // message comes once the index is 1. Any other order of the steps changes one of these
    // strings.
    const std::vector<std::string> expected = {"event 1 camera at 60 room 0", "message room 1"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(mover().activeRoom, 1);
    EXPECT_EQ(rooms().currentRoom.get(), &room(1));
    EXPECT_EQ(room(1)._levelSprite->sortingOrder(), 1) << "the shown room is selected";
    EXPECT_EQ(room(0)._levelSprite->sortingOrder(), 0);
}

// A locked room opens the locked-planet popup of the planet before it; a room that does not exist
// counts as locked and reads nothing.
TEST_F(RoomMovementTest, LockedAndMissingRoomsOpenOnlyThePopupOfAnExistingPlanet) {
    // Room 2 is locked, so the popup is that of planet 1, yet the room still becomes the current
    // one.
    mover().ChangeRoom(2);
    EXPECT_EQ(tw.log().Count("Locked planet popup of Planet_Ember"), 1);
    EXPECT_EQ(rooms().currentRoom.get(), &room(2));
    // One below the first room, one just past the last of the four, and one far beyond.
    for (int bad : {-1, 4, 99}) {
        mover().ChangeRoom(bad);
        EXPECT_EQ(rooms().currentRoom.get(), &room(2)) << bad;
    }
    // -1 counts as room 0, whose planet's popup opens for its own planet.
    EXPECT_EQ(tw.log().Count("Locked planet popup of Planet_Verdant"), 1);
    EXPECT_EQ(rooms().RoomsData->RoomIndex, 2);
}

TEST_F(RoomMovementTest, ArrowKeysEnterALockedRoomOnlyWhileARocketIsOnItsWay) {
    Press(engine::KeyCode::RightArrow);
    EXPECT_EQ(mover().activeRoom, 0) << "room 1 is locked and no rocket comes";
    // A rocket from planet 0 is bound for room 1, which lets the arrow key in although the room
    // stays locked.
    RocketsManager::Instance->CreateNewRocket(0);
    Press(engine::KeyCode::RightArrow);
    EXPECT_EQ(mover().activeRoom, 1);
    Press(engine::KeyCode::RightArrow);
    EXPECT_EQ(mover().activeRoom, 1) << "nothing flies from planet 1";
    Press(engine::KeyCode::LeftArrow);
    EXPECT_EQ(mover().activeRoom, 0);
    Press(engine::KeyCode::LeftArrow);
    EXPECT_EQ(mover().activeRoom, 0);
}

// Only the shown room's art is painted on entering; another room's is painted when it is first
// shown, and stays.
TEST_F(RoomMovementTest, ARoomsArtIsPaintedWhenTheRoomIsFirstShown) {
    // A room's sprite stays empty until its art is given, so an empty sprite means not painted
    // yet.
    const auto painted = [&](int i) { return !room(i)._levelSprite->sprite().empty(); };
    EXPECT_TRUE(painted(0));
    // The final room's backdrops too are given their art when the room is first shown.
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(painted(i)) << "room " << i;
    room(1).SetIsUnlocked(true);
    mover().ChangeRoom(1);
    EXPECT_TRUE(painted(1));
    EXPECT_EQ(room(1)._levelSprite->sprite().name(), "room_01_2_bg");
    mover().ChangeRoom(0);
    EXPECT_TRUE(painted(1));
    EXPECT_FALSE(painted(2));
    // This test never unlocks room 3: showing it is enough to have it painted.
    mover().ChangeRoom(3);
    EXPECT_EQ(room(3)._levelSprite->sprite().name(), "final_room_bg_1");
}

// Loading returns to the saved room, or to the last open one.
class SavedLockedRoomTest : public RoomMovementTest {
protected:
    // The file names room 2 but holds open records for rooms 0 and 1 only, so room 2 loads as
    // locked. The change is made before loading, so the choice of room is left to the load itself.
    WorldOptions Options() override {
        WorldOptions o;
        o.beforeLoad = [](GameDataManager& hub) {
            auto& saved = hub.PathData()->RoomsData();
            saved.RoomIndex = 2;
            for (int i = 0; i < 2; ++i) {
                auto r = std::make_shared<Save::Room>();
                r->index = i;
                r->isUnlocked = true;
                saved.UnlockedRooms().roomReferences.push_back(r);
            }
        };
        return o;
    }
};

// The mover, the rooms manager and the camera must all agree on room 1, the highest open one.
TEST_F(SavedLockedRoomTest, ASavedLockedRoomShowsTheLastOpenOne) {
    EXPECT_EQ(mover().activeRoom, 1);
    EXPECT_EQ(rooms().currentRoom.get(), &room(1));
    EXPECT_FLOAT_EQ(CameraX(), CameraBehaviour::RoomMovement::RoomSeparation());
}

// ---- planets ----------------------------------------------------------------------------------

struct BindingCase {
    // Becomes the end of the test's name, where googletest takes only letters, digits and
    // underscores.
    const char* name;
    std::vector<int> saved;  // indices of the planet records the file holds
};

class PlanetBindingTest : public WorldFixture, public ::testing::WithParamInterface<BindingCase> {
protected:
    WorldOptions Options() override {
        WorldOptions o;
        o.beforeLoad = [](GameDataManager& hub) {
            auto& records = hub.PathData()->PlanetsData().UnlockedPlanets().planetReferences;
            // GetParam is static, so the lambda can call it without capturing the fixture.
            for (int i : GetParam().saved) {
                auto p = std::make_shared<Save::Planet>();
                p->index = i;
                // The numbers carry the index, so a planet bound to the wrong record shows up:
                // planet 2 must read 12 queued and 3 delivered.
                p->queueMonkeys = 10 + i;
                p->currentRequiredMonkeysAmount = 1 + i;
                p->lockedMonkeysProvided = {{6, 2, 0}};
                records.push_back(p);
            }
        };
        return o;
    }
};

TEST_P(PlanetBindingTest, EveryPlanetIsBoundAndOnlyMissingRecordsAreCreated) {
    const BindingCase& c = GetParam();
    auto& records = hub().PathData()->PlanetsData().UnlockedPlanets().planetReferences;
    ASSERT_EQ(records.size(), 4u);
    // Saved records first, in the file's order, then the missing ones in planet order.
    std::vector<int> order = c.saved;
    // {0, 1, 3} becomes 0, 1, 3, 2, while {3, 2, 1, 0} stays as it is. A record's place in the
    // list is therefore not its planet's number, and a lookup has to go by index.
    for (int i = 0; i < 4; ++i)
        if (std::find(c.saved.begin(), c.saved.end(), i) == c.saved.end()) order.push_back(i);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(records[k]->index, order[k]);

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("planet " + std::to_string(i));
        PlanetBehaviour& planet = *PlanetsManager::instance->GetPlanet(i);
        EXPECT_EQ(&planet, room(i).referencedPlanet.get());
        ASSERT_NE(planet.assignedPlanet, nullptr);
        EXPECT_EQ(planet.structure.name, planet.assignedPlanet->name);
        EXPECT_EQ(planet.structure.maxRequieredMonkeyAmount, 6);
        ASSERT_FALSE(planet.structure.monkeysRequiredForUnlock.empty());
        EXPECT_EQ(planet.structure.saveReference->index, i);
        // Saved planets keep the file's values; a record created on loading starts with zero
        // counts and nothing provided.
        const bool saved = std::find(c.saved.begin(), c.saved.end(), i) != c.saved.end();
        EXPECT_EQ(planet.structure.saveReference->queueMonkeys, saved ? 10 + i : 0);
        EXPECT_EQ(planet.structure.currentRequieredMonkeyAmount, saved ? 1 + i : 0);
        EXPECT_EQ(planet.structure.monkeysProvidedForUnlock().size(), saved ? 1u : 0u);
        EXPECT_FALSE(planet.isUnlocked);
        // The structure works on the galaxy's own record.
        EXPECT_NE(std::find(records.begin(), records.end(), planet.structure.saveReference),
                  records.end());
    }
}

INSTANTIATE_TEST_SUITE_P(Planets, PlanetBindingTest,
                         ::testing::Values(BindingCase{"Fresh", {}},
                                           BindingCase{"OneMissing", {0, 1, 3}},
                                           BindingCase{"AllPresent", {3, 2, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Needs no world: the structure comes with a save record of its own to write to.
TEST(PlanetStructure, CountsProvidedMonkeysAndTellsAFulfilledRequest) {
    PlanetStructure s;
    // Asks for two monkeys of order 6, so the request is still open at 0 and 1 provided and is met
    // at 2.
    s.monkeysRequiredForUnlock = {{6, 2, 0}};
    EXPECT_FALSE(s.IsMonkeyRequestFulfilled(6));
    s.UpdateMonkeysProvided(6);
    EXPECT_FALSE(s.IsMonkeyRequestFulfilled(6));
    s.UpdateMonkeysProvided(6);
    EXPECT_TRUE(s.IsMonkeyRequestFulfilled(6));
    EXPECT_FALSE(s.IsMonkeyRequestFulfilled(5)) << "no request for that order";
    EXPECT_EQ(s.saveReference->lockedMonkeysProvided, (std::vector<Save::Monkey>{{6, 2, 0}}));
    s.maxRequieredMonkeyAmount = 2;
    // Five deliveries against a limit of 2: the count stops at 2, both in the structure and in its
    // save record.
    for (int i = 0; i < 5; ++i) s.CountDeliveredMonkey();
    EXPECT_EQ(s.currentRequieredMonkeyAmount, 2);
    EXPECT_EQ(s.saveReference->currentRequiredMonkeysAmount, 2);
}

}  // namespace
