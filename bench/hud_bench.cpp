// The head-up display's amounts: the cost of one ToNumberUI call per overload, below and above a
// million, and the display's own frame with its amounts unchanged (which must not allocate) and
// with the coins counting up every frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "alloc_counter.hpp"
#include "economy/modifiers_control.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/sys/culture.hpp"
#include "engine/sys/decimal.hpp"
#include "engine/testing/test_world.hpp"
#include "scenes/hud_builder.hpp"
#include "ui/text_manager.hpp"
#include "ui/ui_numbers.hpp"

namespace {

using engine::Decimal;

const std::array<std::int64_t, 4> kAmounts = {999999, 1234567, 12345678901, 42};

template <class T>
void Format(benchmark::State& state) {
    engine::Culture::SetCurrent("en-US");
    std::size_t i = 0;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        auto text = UI_Numbers::ToNumberUI(static_cast<T>(kAmounts[i & 3]));
        benchmark::DoNotOptimize(text);
        ++i;
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_ToNumberUI_Decimal(benchmark::State& state) {
    Format<Decimal>(state);
}
void BM_ToNumberUI_Int64(benchmark::State& state) {
    Format<std::int64_t>(state);
}
void BM_ToNumberUI_Int32(benchmark::State& state) {
    Format<std::int32_t>(state);
}
void BM_ToNumberUI_Double(benchmark::State& state) {
    Format<double>(state);
}
BENCHMARK(BM_ToNumberUI_Decimal);
BENCHMARK(BM_ToNumberUI_Int64);
BENCHMARK(BM_ToNumberUI_Int32);
BENCHMARK(BM_ToNumberUI_Double);

// One frame of the game's head-up display alone (nothing drawn); the argument 1 changes the
// coins every frame, as a count-up does, 0 leaves every amount as it was.
void BM_HudFrame(benchmark::State& state) {
    engine::Culture::SetCurrent("en-US");
    engine::TestWorld tw(1.0 / 60);
    engine::Screen::SetSize(720, 1280);
    tw.Load([] {
        engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        engine::GameObject::Create("Modifiers").AddComponent<ModifiersControl>();
        game::scenes::BuildHud();
    });
    engine::RenderSystem::Get().SetRenderEveryFrame(false);
    TextManager& display = TextManager::Instance();
    display.UpdateCoinsAmount(Decimal(1234567), false);
    display.UpdateCoinsPerSec(1500);
    display.UpdateDiamondsAmount(250, false);
    tw.Step(3);
    const bool counting = state.range(0) != 0;
    std::int64_t coins = 1234567;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        if (counting) display.UpdateCoinsAmount(++coins);
        tw.world().Step(1.0 / 60);
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1)->ArgName("coinsChanging")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
