// The head-up display formats each amount once a frame: the cost of one ToNumberUI call per
// overload, below and above a million.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "alloc_counter.hpp"
#include "engine/sys/culture.hpp"
#include "engine/sys/decimal.hpp"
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

}  // namespace

BENCHMARK_MAIN();
