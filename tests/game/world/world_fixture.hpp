#pragma once
// A small loaded game world for tests of rooms, monkeys and what stands on a room's floor.
//
// WorldFixture (a ::testing::Test) builds, in the game scene's order: the rooms manager, the final
// room's collectibles, the power-ups, the monkey manager with its five pools, the galaxy's four
// rooms as the game builds them (room 0 open, "Room_0".."Room_2" and "FinalRoom",
// RoomsManager::kRoomSeparation apart), the planets manager, the rockets manager with its pools,
// the room mover, the game manager and the game-data hub over a fresh data folder; then it runs
// frames until the first galaxy has loaded.
//
// - The incubator is left out unless `Options().withSpawner`, so nothing appears on its own.
// - Frames last 1/64 s (exact in binary), so a one-second wait ends on a known frame.
// - `Options().beforeLoad` runs just before the loading-finished message is posted, with the
//   galaxy's record ready: the place to write what a returning player's file would hold.
// - `Options().moreManagers` creates further managers after all of these (the registration
//   order of the game scene for managers that must hear the loading message last).
// - `loadTime()` is the game time at which the galaxy finished loading.
//
// Derive from it and override Options() to change those; helpers below place monkeys and other
// occupants the way the game does.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "economy/modifiers_control.hpp"
#include "economy/modifiers_shop.hpp"
#include "economy/shop_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/time_counter_manager.hpp"
#include "scenes/economy_builder.hpp"
#include "scenes/rooms_builder.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/game_manager.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/monkey_manager.hpp"
#include "world/planet_behaviour.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

struct WorldOptions {
    bool withSpawner = false;
    std::function<void(GameDataManager&)> beforeLoad;
    // Creates more managers after the fixture's own, in scene order (so they register after).
    std::function<void()> moreManagers;
};

class WorldFixture : public ::testing::Test {
protected:
    virtual WorldOptions Options() { return {}; }

    void SetUp() override {
        const WorldOptions options = Options();
        loadHook_ = GameDataManager::OnFinishLoadingDataEvent.Subscribe([this, options] {
            loadTime_ = engine::Time::time();
            if (options.beforeLoad) options.beforeLoad(GameDataManager::Instance());
        });
        tw.Load([this, options] {
            using engine::GameObject;
            rooms_ = &GameObject::Create("RoomsManager").AddComponent<RoomsManager>();
            collectibles_ = &GameObject::Create("FinalRoomCollectiblesManager")
                                 .AddComponent<FinalRoomCollectiblesManager>();
            modifiers_ = game::scenes::BuildShops().modifierShop->modifiersControl;
            game::scenes::RegisterRoomPrefabs();
            monkeys_ = &game::scenes::BuildMonkeyManager();
            for (int i = 0; i < game::scenes::kGalaxyRoomCount; ++i)
                rooms_->availableRooms.emplace_back(game::scenes::BuildRoom(
                    i, i == game::scenes::kGalaxyRoomCount - 1, options.withSpawner && i == 0));
            rooms_->finalRoomIndex = game::scenes::kGalaxyRoomCount - 1;
            game::scenes::BuildPlanetsManager(*rooms_);
            game::scenes::BuildRocketsManager();
            // The room mover, without a camera of its own: tests that need one add it.
            GameObject::Create("RoomMover").AddComponent<CameraBehaviour::RoomMovement>();
            GameObject::Create("GameManager").AddComponent<GameManager>();
            GameObject::Create("TimeCounterManager").AddComponent<TimeCounterManager>();
            GameObject::Create("GameDataManager").AddComponent<GameDataManager>();
            if (options.moreManagers) options.moreManagers();
        });
        for (int i = 0; i < 500 && !hub().LoadedPathData; ++i) tw.Step();
        ASSERT_TRUE(hub().LoadedPathData);
        ASSERT_NE(rooms().currentRoom.get(), nullptr);
    }

    GameDataManager& hub() { return GameDataManager::Instance(); }
    RoomsManager& rooms() { return *rooms_; }
    MonkeyManager& monkeys() { return *monkeys_; }
    ModifiersControl& modifiers() { return *modifiers_; }
    FinalRoomCollectiblesManager& collectibles() { return *collectibles_; }
    Room& room(int i) { return *rooms_->availableRooms.at(static_cast<std::size_t>(i)); }
    engine::Decimal coins() { return hub().PathData()->Coins; }
    double loadTime() const { return loadTime_; }
    Save::Planet& planetRecord(int i) { return *room(i).referencedPlanet->structure.saveReference; }

    // `n` monkeys of `order` created in `r` and counted, as a container opening does.
    void Place(Room& r, int order, int n = 1) {
        for (int k = 0; k < n; ++k) {
            ASSERT_NE(monkeys().CreateMonkey(order, r, true), nullptr);
            r.UpdateMonkeyReference(order, 1);
        }
    }
    // Unopened containers in the room's record only (they take space, nothing stands there).
    static void AddContainers(Room& r, int n) {
        for (int k = 0; k < n; ++k) r.RoomSaveData().monkeyContainers.push_back({});
    }
    // Shown monkeys by order, in every room.
    std::map<int, int> ShownByOrder() {
        std::map<int, int> byOrder;
        for (MonkeyBehaviour* m : monkeys().ActiveMonkeys()) ++byOrder[m->order];
        return byOrder;
    }

    engine::TestWorld tw{TestOptions()};

private:
    static engine::TestWorld::Options TestOptions() {
        engine::TestWorld::Options o;
        o.withDataDir = true;
        o.frameDelta = 1.0 / 64;
        return o;
    }
    engine::Connection loadHook_;
    double loadTime_ = -1;
    engine::Ref<RoomsManager> rooms_;
    engine::Ref<MonkeyManager> monkeys_;
    engine::Ref<ModifiersControl> modifiers_;
    engine::Ref<FinalRoomCollectiblesManager> collectibles_;
};
