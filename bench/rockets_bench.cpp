// Rockets and rooms on entering and returning to a galaxy:
// - replaying 30 days away with 20 rockets in flight and waiting (each rocket computed once, not
//   second by second), nothing drawn;
// - the game scene's first frame: from the scene's activation to the first frame drawn after
//   the galaxy finished loading, art painted in a fresh world as at every start.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/render_system.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "scenes/game_scene.hpp"
#include "world/monkey_manager.hpp"
#include "world/rockets_manager.hpp"
#include "world/rooms_manager.hpp"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kThirtyDays = 30.0 * 24 * 3600;

engine::TestWorld::Options Options() {
    engine::TestWorld::Options o;
    o.withDataDir = true;
    o.frameDelta = kFrame;
    return o;
}

void LoadGame(engine::TestWorld& tw) {
    tw.Load([] { game::scenes::BuildGameScene(); });
    for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
}

// Ten rockets flying and ten waiting, from planets 0 and 1 towards open rooms.
void PutRockets(RocketsData& data) {
    data.LaunchedRockets.clear();
    data.QueuedRockets.clear();
    for (int i = 0; i < 20; ++i) {
        auto r = std::make_shared<RocketStructure>();
        r->planetIndex = i % 2;
        r->isQueue = i >= 10;
        r->timeRemaining =
            r->isQueue ? 10.0f * static_cast<float>(i - 10) : 3.0f * static_cast<float>(i);
        r->rocketId = i + 1;
        (r->isQueue ? data.QueuedRockets : data.LaunchedRockets).push_back(std::move(r));
    }
}

void BM_ReplayThirtyDaysAwayTwentyRockets(benchmark::State& state) {
    engine::TestWorld tw(Options());
    LoadGame(tw);
    engine::RenderSystem::Get().SetRenderEveryFrame(false);
    auto& rooms = RoomsManager::Instance();
    rooms.availableRooms[1]->SetIsUnlocked(true);
    rooms.availableRooms[2]->SetIsUnlocked(true);
    auto& hub = GameDataManager::Instance();
    RocketsManager& rockets = *RocketsManager::Instance;
    for (auto _ : state) {
        state.PauseTiming();
        rockets.ClearControlledRockets();
        rockets.rocketArrivedParticlePool->DespawnAll();
        PutRockets(hub.PathData()->RocketsData());
        hub.PathData()->ExitPathTime =
            engine::DateTime::Now() - engine::TimeSpan::FromSeconds(kThirtyDays);
        state.ResumeTiming();
        rockets.InitRockets();
    }
    state.counters["arrived"] =
        static_cast<double>(20 - hub.PathData()->RocketsData().LaunchedRockets.size() -
                            hub.PathData()->RocketsData().QueuedRockets.size());
}
BENCHMARK(BM_ReplayThirtyDaysAwayTwentyRockets)->Unit(benchmark::kMicrosecond);

void BM_GameSceneFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::TestWorld tw(Options());
        LoadGame(tw);
        tw.Step();  // the first frame drawn with the galaxy loaded
    }
}
BENCHMARK(BM_GameSceneFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
