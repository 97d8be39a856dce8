// A rocket sent by fusing two special monkeys in the real game scene, with real input: it lifts
// off from the first room, its icon crosses the planet bar, the arrow key moves the camera to the
// next room, and the rocket lands there with a monkey of that room's lowest order. Frames are
// written as PNG files under $PV_TEST_TMP (or /tmp) to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "support/returning_player.hpp"
#include "ui/bar_manager.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/monkey_manager.hpp"
#include "world/rockets_manager.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

namespace {

using engine::Vector3;

// Drives the real game scene with injected mouse and key input, one frame per step, so a change in
// loading, dragging, fusing or camera movement can fail the test as easily as one in the rockets.
class RocketFlight : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Load([] { game::scenes::BuildGameScene(); });
        // The path data arrives some frames after the scene is built, so this polls for it. The
        // bound of 500 frames, about 8.3 s of game time, ends the wait if the data does not load.
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        tw.Step(2);
    }
    static engine::TestWorld::Options Options(const test::DataFolder& folder) {
        test::FinishFirstTutorialPart(folder.str());
        engine::TestWorld::Options o;
        o.dataDir = folder.str();
        o.frameDelta = 1.0 / 60;
        return o;
    }
    Room& room(int i) { return *RoomsManager::Instance().availableRooms.at(i); }
    engine::Vector2 Screen(Vector3 world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    MonkeyBehaviour& Place(int order, Vector3 at) {
        MonkeyBehaviour* m = MonkeyManager::Instance().CreateMonkey(order, room(0), true);
        EXPECT_NE(m, nullptr);
        m->transform().SetPosition(at);
        // Enters the monkey in room 0's count of its order, which the test reads back through
        // MonkeyCountByOrder and expects at 0 after the fusion.
        room(0).UpdateMonkeyReference(order, 1);
        return *m;
    }
    // Press, movement and release get frames of their own, so the scene handles each before the
    // next. World points are projected again at every step, and the float division by 20 makes the
    // last step end exactly on the target.
    void Drag(Vector3 from, Vector3 to) {
        engine::InputSystem::InjectMouseMove(Screen(from));
        tw.Step();
        engine::InputSystem::InjectMouseButton(0, true);
        tw.Step();
        for (int i = 1; i <= 20; ++i) {
            engine::InputSystem::InjectMouseMove(Screen(from + (to - from) * (i / 20.0f)));
            tw.Step();
        }
        engine::InputSystem::InjectMouseButton(0, false);
        tw.Step();
    }
    // The key stays down for one whole frame and its release gets another, so a later press would
    // count as a new one.
    void Key(engine::KeyCode key) {
        engine::InputSystem::InjectKey(key, true);
        tw.Step();
        engine::InputSystem::InjectKey(key, false);
        tw.Step();
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("PV_TEST_TMP");
        const std::string folder = dir ? dir : "/tmp";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(
            engine::RenderSystem::Get().frame().SavePNG(folder + "/rocket_" + name + ".png"));
    }
    // Counts the monkey objects in the scene, not the room's record. Anything beyond half the room
    // separation on x counts as room 1; there is no upper bound, so a monkey further right would
    // count too.
    int ShownInRoom1(int order) {
        int n = 0;
        for (MonkeyBehaviour* m : MonkeyManager::Instance().ActiveMonkeys())
            if (m->order == order &&
                m->transform().position().x > RoomsManager::kRoomSeparation / 2)
                ++n;
        return n;
    }

    // Must stay declared before tw: members are built in this order, and Options writes the save
    // into this folder before the world opens it.
    test::DataFolder folder{"rocket-flight"};
    engine::TestWorld tw{Options(folder)};
};

TEST_F(RocketFlight, TwoSpecialMonkeysSendARocketThatLandsAMonkeyInTheNextRoom) {
    // The next planet's launch (its popup) opens the room; here it is opened directly.
    room(1).SetIsUnlocked(true);
    // Order 6 is one below room 1's lowest order, 7, so the fused pair leaves by rocket.
    MonkeyBehaviour& a = Place(6, {-2, -1, 0});
    MonkeyBehaviour& b = Place(6, {2, -1, 0});
    tw.Step();
    // Both ends are raised by the same 0.4, so the grabbed monkey is carried by exactly the
    // distance between the two: 4 units here, or 0.2 a frame.
    Drag(a.transform().position() + Vector3(0, 0.4f, 0),
         b.transform().position() + Vector3(0, 0.4f, 0));
    const double launch = engine::Time::time();
    RocketsData& rockets = GameDataManager::Instance().PathData()->RocketsData();
    ASSERT_EQ(rockets.LaunchedRockets.size(), 1u) << "the fused pair sends a rocket at once";
    EXPECT_EQ(room(0).MonkeyCountByOrder(6), 0);

    tw.Advance(0.8);
    Shot("1_liftoff");
    RocketsManager& manager = *RocketsManager::Instance;
    ASSERT_EQ(manager.currentRockets.size(), 1u);
    EXPECT_GT(manager.currentRockets[0]->transform().position().y, 2.5f) << "the rocket climbs";
    ASSERT_EQ(manager.rocketsUIInBar.size(), 1u);
    EXPECT_TRUE(manager.rocketsUIInBar[0]->activeSelf()) << "its icon is on the bar";

    // This makes 14.8 s since the launch. Of a 30 s flight that is 0.493, inside the 0.05 allowed
    // around one half.
    tw.Advance(14);
    Shot("2_halfway");
    BarManager& bar = *BarManager::instance;
    ASSERT_NE(bar.InitialRocketStation(0), nullptr);
    ASSERT_NE(bar.EndRocketStation(0), nullptr);
    const float start = bar.InitialRocketStation(0)->position().x;
    const float end = bar.EndRocketStation(0)->position().x;
    const float icon = manager.rocketsUIInBar[0]->transform().position().x;
    EXPECT_NEAR((icon - start) / (end - start), 0.5f, 0.05f);

    Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(CameraBehaviour::RoomMovement::Instance->activeRoom, 1);
    EXPECT_EQ(RoomsManager::Instance().currentRoom.get(), &room(1));

    // Counted from the launch, so the frames used by the key press do not shift the moment. The
    // flight ended at 30 s, and the landing is half a second old.
    tw.Advance(launch + 30.5 - engine::Time::time());  // half-way down
    Shot("3_landing");
    EXPECT_TRUE(rockets.LaunchedRockets.empty());
    EXPECT_EQ(room(1).MonkeyCountByOrder(7), 0) << "the monkey steps out at touchdown";
    tw.Advance(0.7);
    EXPECT_EQ(room(1).MonkeyCountByOrder(7), 1);
    tw.Advance(1.2);  // a newly discovered order shows up a second later
    Shot("4_landed");
    EXPECT_EQ(ShownInRoom1(7), 1);
}

}  // namespace
