// The first planet played headless through the real game scene and real input: containers
// appear and are tapped open, monkeys are dragged onto their twins up to order 3, coins rise
// every second; then the game quits, starts again from its file and finds everything as left.
#include <gtest/gtest.h>

#include "economy/modifiers_control.hpp"
#include "support/returning_player.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "world/game_manager.hpp"

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "economy/the_safe_pop_up.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "world/baby_monkey_spawner.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/rooms_manager.hpp"

namespace {

namespace fs = std::filesystem;

using DataFolder = test::DataFolder;

struct Game {
    explicit Game(const DataFolder& folder, double clockOffsetSeconds = 0) : tw(Options(folder)) {
        tw.clock().AdvanceSeconds(clockOffsetSeconds);
        tw.Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        tw.Step(2);
    }
    static engine::TestWorld::Options Options(const DataFolder& folder) {
        test::FinishFirstTutorialPart(folder.str());
        engine::TestWorld::Options o;
        o.dataDir = folder.str();
        o.frameDelta = 1.0 / 60;
        return o;
    }

    Room& room0() { return *RoomsManager::Instance().availableRooms.at(0); }
    engine::Decimal coins() { return GameDataManager::Instance().PathData()->Coins; }

    template <class T>
    std::vector<T*> Active() {
        std::vector<T*> out;
        for (T* c : engine::World::Current().FindObjectsOfType<T>(false)) out.push_back(c);
        return out;
    }
    std::map<int, int> MonkeysOnFloor() {
        std::map<int, int> byOrder;
        for (MonkeyBehaviour* m : Active<MonkeyBehaviour>()) ++byOrder[m->order];
        return byOrder;
    }
    std::map<int, int> SavedCounts() {
        std::map<int, int> byOrder;
        for (const auto& e : room0().RoomSaveData().monkeyReferences)
            byOrder[e.monkeyOrder] = e.amount;
        return byOrder;
    }

    engine::Vector2 Screen(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A point of some container whose topmost collider is the container's own, so a click
    // there reaches it and not a monkey standing in front.
    std::optional<engine::Vector3> UncoveredSpot() {
        for (BabyMonkeyContainerBehaviour* c : Active<BabyMonkeyContainerBehaviour>()) {
            for (float dy : {0.3f, 0.5f, 0.15f, 0.7f}) {
                for (float dx : {0.0f, -0.3f, 0.3f}) {
                    const engine::Vector3 p =
                        c->transform().position() + engine::Vector3(dx, dy, 0);
                    engine::Collider2D* top = engine::Physics2D::OverlapPoint({p.x, p.y});
                    if (top && &top->gameObject() == &c->gameObject()) return p;
                }
            }
        }
        return std::nullopt;
    }
    // A click: press and release on the spot.
    void Click(engine::Vector3 world) {
        engine::InputSystem::InjectMouseMove(Screen(world));
        tw.Step();
        engine::InputSystem::InjectMouseButton(0, true);
        tw.Step(2);
        engine::InputSystem::InjectMouseButton(0, false);
        tw.Step(2);
    }
    // Drags `from` onto `to` with the mouse, following `to` while it wanders; true once `from`
    // was taken by a merge.
    bool DragOnto(MonkeyBehaviour& from, MonkeyBehaviour& to) {
        engine::Ref<MonkeyBehaviour> a = &from, b = &to;
        const engine::Vector3 grab = from.transform().position() + engine::Vector3(0, 0.4f, 0);
        engine::InputSystem::InjectMouseMove(Screen(grab));
        tw.Step();
        engine::InputSystem::InjectMouseButton(0, true);
        tw.Step();
        for (int i = 0; i < 60 && a && a->gameObject().activeSelf(); ++i) {
            const engine::Vector3 target = b->transform().position() + engine::Vector3(0, 0.4f, 0);
            const engine::Vector3 now = grab + (target - grab) * std::min(1.0f, (i + 1) / 20.0f);
            engine::InputSystem::InjectMouseMove(Screen(now));
            tw.Step();
        }
        engine::InputSystem::InjectMouseButton(0, false);
        tw.Step(2);
        return !a->gameObject().activeSelf();
    }
    // Merges pairs of `order` until at most one is left.
    void MergeAll(int order) {
        for (int guard = 0; guard < 10; ++guard) {
            std::vector<MonkeyBehaviour*> twins;
            for (MonkeyBehaviour* m : Active<MonkeyBehaviour>())
                if (m->order == order) twins.push_back(m);
            if (twins.size() < 2) return;
            DragOnto(*twins[0], *twins[1]);
            // A first merge into an order brings its card, which holds merging back until the
            // player closes it and it has faded.
            if (NewMonkeyPopUp::instance && NewMonkeyPopUp::instance->popUpOn) {
                tw.Step(30);
                NewMonkeyPopUp::instance->CloseNewMonkeyPopUp();
                tw.Step(70);
            }
        }
    }

    engine::TestWorld tw;
};

TEST(CoreLoop, TheFirstPlanetPlaysAndComesBackAsLeft) {
    DataFolder folder;
    std::map<int, int> floorBefore, countsBefore;
    std::size_t containersBefore = 0;
    std::vector<engine::Vector3> positionsBefore;
    engine::Decimal coinsBefore;
    {
        Game game(folder);
        Room& room = game.room0();
        ASSERT_TRUE(room.isUnlocked());

        // The incubator places containers on its own.
        for (int i = 0; i < 60 * 60 && game.Active<BabyMonkeyContainerBehaviour>().size() < 4; ++i)
            game.tw.Step();
        auto containers = game.Active<BabyMonkeyContainerBehaviour>();
        ASSERT_GE(containers.size(), 4u);
        EXPECT_EQ(room.RoomSaveData().monkeyContainers.size(), containers.size());

        // Tapping opens them into monkeys of the lowest order.
        // (A container a wandering monkey stands in front of waits until it has moved on.)
        int clicks = 0;
        for (int tries = 0; tries < 200 && clicks < 4; ++tries) {
            if (std::optional<engine::Vector3> spot = game.UncoveredSpot()) {
                game.Click(*spot);
                ++clicks;
            } else {
                game.tw.Step(10);
            }
        }
        ASSERT_EQ(clicks, 4);
        EXPECT_GE(game.MonkeysOnFloor()[1], 4);
        EXPECT_EQ(game.SavedCounts()[1], game.MonkeysOnFloor()[1]);

        // Coins rise every second while monkeys live in the room.
        const engine::Decimal c0 = game.coins();
        game.tw.Advance(1.05);
        const engine::Decimal c1 = game.coins();
        game.tw.Advance(1.0);
        EXPECT_GT(c1, c0);
        EXPECT_GT(game.coins(), c1);

        // Four of order 1 make two of order 2 make one of order 3.
        game.MergeAll(1);
        game.tw.Advance(1.5);  // a new order shows up a second after its discovery
        game.MergeAll(2);
        game.tw.Advance(1.5);
        EXPECT_GE(game.MonkeysOnFloor()[3], 1);
        EXPECT_EQ(game.SavedCounts(), game.MonkeysOnFloor());
        EXPECT_TRUE(GameDataManager::Instance().PathData()->MonkeysData().MaxMonkeyOrder >= 3);

        ASSERT_LT(room.CurrentMonkeys(), Room::MaxCapacity) << "no room left for the catch-up";
        floorBefore = game.MonkeysOnFloor();
        countsBefore = game.SavedCounts();
        containersBefore = room.RoomSaveData().monkeyContainers.size();
        for (const auto& c : room.RoomSaveData().monkeyContainers)
            positionsBefore.push_back(c.position);
        coinsBefore = game.coins();
        game.tw.Quit();
    }

    // An hour later: the same monkeys, the saved containers where they stood, and the
    // incubator's hour away caught up until the room is full. "The Safe" counts its level-0
    // half hour of the time away at the rooms' rate, and the piggy bank's popup opens and pays
    // it on this first return.
    Game again(folder, 3600);
    EXPECT_EQ(again.MonkeysOnFloor(), floorBefore);
    EXPECT_EQ(again.SavedCounts(), countsBefore);
    ASSERT_TRUE(ModifiersControl::instance);
    EXPECT_EQ(ModifiersControl::instance->GetSecondsTheSafeWasActive(), 1800);
    EXPECT_GT(GameManager::Instance().offlineCoins, engine::Decimal(0));
    EXPECT_EQ(again.coins(), coinsBefore + GameManager::Instance().offlineCoins);
    ASSERT_TRUE(TheSafePopUp::instance);
    EXPECT_EQ(TheSafePopUp::instance->offlineCoins, GameManager::Instance().offlineCoins);
    EXPECT_TRUE(TheSafePopUp::instance->handler->activated ||
                TheSafePopUp::instance->handler->animating);
    const auto& saved = again.room0().RoomSaveData().monkeyContainers;
    ASSERT_GT(saved.size(), containersBefore);
    for (std::size_t i = 0; i < containersBefore; ++i)
        EXPECT_EQ(saved[i].position, positionsBefore[i]);
    EXPECT_EQ(again.room0().CurrentMonkeys(), Room::MaxCapacity);
    EXPECT_EQ(again.Active<BabyMonkeyContainerBehaviour>().size(), saved.size());
    // And it goes on paying every second.
    const engine::Decimal c0 = again.coins();
    again.tw.Advance(1.05);
    EXPECT_GT(again.coins(), c0);
}

}  // namespace
