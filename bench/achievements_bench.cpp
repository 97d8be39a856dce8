// Achievements are evaluated every frame once a galaxy has loaded: the twelve counters read,
// every listed tier compared with its goal, and the status message posted to its observers (the
// achievements badge and the options menu's). The per-frame step in the shipped game scene, and
// the message alone.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "economy/achievement_manager.hpp"
#include "engine/render/render_system.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "scenes/game_scene.hpp"

namespace {

engine::TestWorld::Options Options() {
    engine::TestWorld::Options o;
    o.withDataDir = true;
    o.frameDelta = 1.0 / 60;
    return o;
}

void LoadGame(engine::TestWorld& tw) {
    tw.Load([] { game::scenes::BuildGameScene(); });
    for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
    engine::RenderSystem::Get().SetRenderEveryFrame(false);
    tw.Advance(1);
}

void Report(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_AchievementsEvaluate(benchmark::State& state) {
    engine::TestWorld tw(Options());
    LoadGame(tw);
    AchievementManager& manager = AchievementManager::Instance();
    state.counters["observers"] = static_cast<double>(
        Misc::NotificationCenter::Instance()
            .Observers(Save::ToString(Save::NotificationKeys::AchievementStatusUpdate))
            .size());
    manager.Evaluate();  // the posted record is built once
    const long long before = bench::AllocationCount();
    for (auto _ : state) manager.Evaluate();
    Report(state, before);
}
BENCHMARK(BM_AchievementsEvaluate);

void BM_AchievementStatusPost(benchmark::State& state) {
    engine::TestWorld tw(Options());
    LoadGame(tw);
    AchievementManager& manager = AchievementManager::Instance();
    const Misc::NotificationCenter::Notification status(
        &manager, std::string(Save::ToString(Save::NotificationKeys::AchievementStatusUpdate)));
    auto& center = Misc::NotificationCenter::Instance();
    const long long before = bench::AllocationCount();
    for (auto _ : state) center.PostNotification(status);
    Report(state, before);
}
BENCHMARK(BM_AchievementStatusPost);

}  // namespace

BENCHMARK_MAIN();
