// The effects' hot and slow paths: a pooled effect taken and placed (many a minute in play, so
// it must not allocate), and rendering a music loop from its tone description (once per file).
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "effects/game_audio.hpp"
#include "effects/particle_manager.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "scenes/effects_builder.hpp"
#include "scenes/ui_builders.hpp"

namespace {

struct Scene {
    engine::TestWorld tw{1.0 / 60};
    engine::Ref<engine::RectTransform> rect;
    Scene() {
        tw.Load([this] {
            engine::GameObject& cam = engine::GameObject::Create("Main Camera");
            cam.SetTag("MainCamera");
            cam.AddComponent<engine::Camera>().SetOrthographicSize(8);
            engine::GameObject& canvas = game::scenes::MakeScreenCanvas("HUD", 10);
            engine::GameObject& target = engine::CreateUIObject("Target", &canvas.transform());
            game::scenes::Rect(target).SetCentered({100, 100}, {0, 300});
            rect = &game::scenes::Rect(target);
            game::scenes::BuildParticles();
        });
        tw.Step();
        engine::RenderSystem::Get().SetRenderEveryFrame(false);
    }
};

void Report(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// A world effect: taken from its pool, placed, played; the frame that simulates it is measured
// too. The effect ends and goes back every few frames, as in play.
void BM_WorldEffect(benchmark::State& state) {
    Scene s;
    auto& particles = InGame::ParticleManager::Instance();
    for (int i = 0; i < 120; ++i) {  // every clone has played once
        particles.GenerateParticle(InGame::ParticleType::Fusion, {0, 0, 0});
        s.tw.Step();
    }
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            particles.GenerateParticle(InGame::ParticleType::Fusion, {1, 2, 0}));
        s.tw.world().Step(1.0 / 60);
    }
    Report(state, before);
}
BENCHMARK(BM_WorldEffect)->Unit(benchmark::kMicrosecond);

// An interface effect from a world point, as a merge sends one to the planet bar.
void BM_InterfaceEffectFromWorldPoint(benchmark::State& state) {
    Scene s;
    auto& particles = InGame::ParticleManager::Instance();
    for (int i = 0; i < 120; ++i) {
        particles.GenerateUIParticle(InGame::ParticleType::MonkeyTravel, s.rect.get(), {1, 2, 0},
                                     true, false);
        s.tw.Step();
    }
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(particles.GenerateUIParticle(
            InGame::ParticleType::MonkeyTravel, s.rect.get(), {1, 2, 0}, true, false));
        s.tw.world().Step(1.0 / 60);
    }
    Report(state, before);
}
BENCHMARK(BM_InterfaceEffectFromWorldPoint)->Unit(benchmark::kMicrosecond);

// Rendering one music loop from its description, uncached: what the first galaxy load pays.
void BM_RenderMusicLoop(benchmark::State& state) {
    engine::TestWorld tw;
    const std::string file = GameAudio::FindFile("music", "music_galaxy_01");
    for (auto _ : state) benchmark::DoNotOptimize(engine::AudioClip::Load(file));
    state.counters["seconds_of_music"] = engine::AudioClip::Load(file).length();
}
BENCHMARK(BM_RenderMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
