// Start-up costs: painting the drawn art of a full-screen backdrop (whole, and the biggest slice
// a spare frame paints of it), and the game from the splash's first frame to the first frame
// that shows the game's room, headless with a fixed frame delta.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/scene.hpp"
#include "engine/render/art_document.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/testing/test_world.hpp"
#include "scenes/build_list.hpp"
#include "support/data_folder.hpp"
#include "world/rooms_manager.hpp"

namespace {

const char* const kArt[] = {"room_01_1_bg", "final_room_bg_2", "splash/picture"};

std::string PathOf(const char* name) {
    return engine::SpriteLibrary::root() + "/" + name + ".json";
}

// The whole picture in one go, as a room shown before its turn is painted.
void BM_PaintBackdrop(benchmark::State& state) {
    engine::TestWorld tw;
    const char* name = kArt[state.range(0)];
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(engine::ArtDocument::LoadFile(PathOf(name), error));
    }
    state.SetLabel(name);
}
BENCHMARK(BM_PaintBackdrop)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The picture a slice per spare frame at the library's budget: the time is the whole; the
// counters give the slice count and the slowest slice, what one frame pays.
void BM_PaintBackdropInSlices(benchmark::State& state) {
    engine::TestWorld tw;
    const char* name = kArt[state.range(0)];
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto painting = engine::ArtPainting::FromFile(PathOf(name));
        state.ResumeTiming();
        int slices = 0;
        for (bool done = false; !done; ++slices) {
            const auto begin = std::chrono::steady_clock::now();
            done = painting->Step(engine::SpriteLibrary::kSliceBudget);
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - begin)
                                            .count());
        }
        state.counters["slices"] = slices;
    }
    state.counters["slowest_slice_ms"] = slowest;
    state.SetLabel(name);
}
BENCHMARK(BM_PaintBackdropInSlices)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// From the splash to the first frame in which the game's room is chosen and shown, a new player.
void BM_StartToFirstGameFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        test::DataFolder folder;
        engine::TestWorld::Options o;
        o.dataDir = folder.str();
        o.frameDelta = 1.0 / 60;
        auto tw = std::make_unique<engine::TestWorld>(o);
        for (const engine::SceneEntry& scene : game::BuildList())
            tw->AddScene(scene.name, scene.build);
        state.ResumeTiming();
        tw->world().LoadScene(0, engine::LoadSceneMode::Single);
        int frames = 0;
        while (frames < 1000 &&
               !(RoomsManager::HasInstance() && RoomsManager::Instance().currentRoom)) {
            tw->Step();
            ++frames;
        }
        state.counters["frames"] = frames;
        state.PauseTiming();
        tw.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstGameFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
