// The game scene's logic with every room of the galaxy full: 14 wandering monkeys in each of the
// four rooms (the final room too, as a worst case), all rooms open and earning, the incubator
// holding. Nothing is drawn. One frame, and a slice of an hour of play at 60 frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "alloc_counter.hpp"
#include "engine/physics/physics_2d_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "scenes/game_scene.hpp"
#include "world/monkey_manager.hpp"
#include "world/room_position_utils.hpp"
#include "world/rooms_manager.hpp"

namespace {

constexpr double kFrame = 1.0 / 60;

engine::TestWorld::Options Options() {
    engine::TestWorld::Options o;
    o.withDataDir = true;
    o.frameDelta = kFrame;
    return o;
}

// Loads the game scene and puts `perRoom` monkeys of its own orders in every room.
void BuildFullGalaxy(engine::TestWorld& tw, int perRoom = Room::MaxCapacity) {
    tw.Load([] { game::scenes::BuildGameScene(); });
    for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
    engine::RenderSystem::Get().SetRenderEveryFrame(false);
    auto& monkeys = MonkeyManager::Instance();
    for (const auto& ref : RoomsManager::Instance().availableRooms) {
        Room& room = *ref;
        room.SetIsUnlocked(true);
        const int first = room.minMonkeyOrder;
        const int orders = room.maxMonkeyOrder >= first ? room.maxMonkeyOrder - first + 1 : 1;
        for (int k = 0; k < perRoom; ++k) {
            const int order = std::min(first + k % orders, 36);
            // Where a container would have stood.
            const engine::Vector3 at = RoomPositionUtils::PickRandomPositionInsideRoom(
                room.LevelBounds(), {1.2f, 1.2f, 0});
            if (monkeys.CreateMonkey(order, room, at)) room.UpdateMonkeyReference(order, 1);
        }
    }
    tw.Advance(2);  // newly discovered orders show a second late
}

// One frame; the argument is the monkeys per room (0 shows the scene's own cost).
void BM_FullGalaxyFrame(benchmark::State& state) {
    engine::TestWorld tw(Options());
    BuildFullGalaxy(tw, static_cast<int>(state.range(0)));
    state.counters["monkeys"] =
        static_cast<double>(MonkeyManager::Instance().ActiveMonkeys().size());
    const long long before = bench::AllocationCount();
    for (auto _ : state) tw.world().Step(kFrame);
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    // Trigger contacts between overlapping monkeys, each called back on every fixed step.
    const auto* physics = engine::Physics2DSystem::Find();
    state.counters["contacts"] = physics ? static_cast<double>(physics->contactCount()) : 0;
}
BENCHMARK(BM_FullGalaxyFrame)
    ->Arg(Room::MaxCapacity)
    ->Arg(0)
    ->ArgName("perRoom")
    ->Unit(benchmark::kMicrosecond);

// A slice of `state.range(0)` seconds of play from the full galaxy; "hour_s" scales its time to
// one hour.
void BM_PlaySlice(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(seconds / kFrame);
    engine::TestWorld tw(Options());
    BuildFullGalaxy(tw);
    for (auto _ : state)
        for (int f = 0; f < frames; ++f) tw.world().Step(kFrame);
    state.counters["hour_s"] =
        benchmark::Counter(seconds / 3600.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlaySlice)
    ->Arg(300)
    ->ArgName("seconds")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
