// Hot paths of the engine core: one frame of a busy world, a call by name, an event raise.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "engine/core/world.hpp"
#include "engine/testing/test_world.hpp"

namespace {

// The load for the benchmarks below: a cheap Update, plus methods and tasks that are started by
// name. Except for Wait, which only sleeps, each of those raises hits, which shows whether the
// work really ran.
class Mover : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Mover, engine::Behaviour)
public:
    float x = 0;
    int hits = 0;
    void Update() override { x += engine::Time::deltaTime(); }
    void Hit() { ++hits; }
    void Later() { ++hits; }
    // At 1/60 s a step, a million seconds is 60 million frames away, so the task stays asleep
    // while it is measured.
    engine::Task Wait() {
        while (true) co_await engine::WaitForSeconds(1e6);
    }
    // Resumes every frame, alternating the two common waits.
    engine::Task Tick() {
        while (true) {
            co_await engine::WaitForNextFrame{};
            ++hits;
            co_await engine::WaitForSeconds(0.0);
            ++hits;
        }
    }
};
// The methods that the benchmarks reach by a string are listed here; Update is a virtual override
// and needs no entry.
ENGINE_METHODS(Mover, ENGINE_M(Hit), ENGINE_M(Later), ENGINE_M(Wait), ENGINE_M(Tick))

void ReportAllocs(benchmark::State& state, long long before) {
    // Call it after the timed loop, when iterations() is final, with a count taken just before the
    // loop so that set-up stays out of the average.
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// A frame in which little is due: 1000 updates run, while 1000 sleeping tasks and 200 far-off
// invokes only have to be passed over.
void BM_BusyFrame(benchmark::State& state) {
    engine::TestWorld tw(1.0 / 60.0);
    std::vector<Mover*> movers;
    for (int i = 0; i < 1000; ++i)
        movers.push_back(&engine::GameObject::Create("m").AddComponent<Mover>());
    for (int i = 0; i < 1000; ++i) movers[static_cast<std::size_t>(i)]->StartCoroutine("Wait");
    for (int i = 0; i < 200; ++i) movers[static_cast<std::size_t>(i)]->Invoke("Later", 1e6);
    // Two frames run before the count is taken, which keeps first-frame work out of the figures.
    tw.Step(2);
    const long long before = bench::AllocationCount();
    for (auto _ : state) tw.world().Step(1.0 / 60.0);
    ReportAllocs(state, before);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// The same world where the work is due: every task resumes and 200 repeating invokes fire
// each frame, so the resume and fire paths (and their allocations) are measured.
void BM_ResumingFrame(benchmark::State& state) {
    engine::TestWorld tw(1.0 / 60.0);
    std::vector<Mover*> movers;
    for (int i = 0; i < 1000; ++i)
        movers.push_back(&engine::GameObject::Create("m").AddComponent<Mover>());
    for (int i = 0; i < 1000; ++i) movers[static_cast<std::size_t>(i)]->StartCoroutine("Tick");
    // The period of 1/120 s is half a frame, so a firing is due in every step.
    for (int i = 0; i < 200; ++i)
        movers[static_cast<std::size_t>(i)]->InvokeRepeating("Later", 0.0, 1.0 / 120.0);
    tw.Step(2);
    const int hitsBefore = movers[0]->hits;
    const long long before = bench::AllocationCount();
    for (auto _ : state) tw.world().Step(1.0 / 60.0);
    ReportAllocs(state, before);
    // The first mover has both a task and a repeating invoke; if its count stood still, the loop
    // timed an idle world and the run is marked as an error.
    if (movers[0]->hits == hitsBefore) state.SkipWithError("nothing resumed");
}
BENCHMARK(BM_ResumingFrame)->Unit(benchmark::kMicrosecond);

// One call reaches four components of the same type on one object.
void BM_SendMessage(benchmark::State& state) {
    engine::TestWorld tw;
    auto& go = engine::GameObject::Create("target");
    for (int i = 0; i < 4; ++i) go.AddComponent<Mover>();
    const long long before = bench::AllocationCount();
    for (auto _ : state) go.SendMessage("Hit");
    ReportAllocs(state, before);
}
BENCHMARK(BM_SendMessage);

// Here the name is built from a std::string inside the loop, so its construction is part of the
// time; compare with BM_SendMessage.
void BM_SendMessageRuntimeName(benchmark::State& state) {
    engine::TestWorld tw;
    auto& go = engine::GameObject::Create("target");
    for (int i = 0; i < 4; ++i) go.AddComponent<Mover>();
    std::string name = "Hit";
    const long long before = bench::AllocationCount();
    for (auto _ : state) go.SendMessage(engine::Name(name));
    ReportAllocs(state, before);
}
BENCHMARK(BM_SendMessageRuntimeName);

// Each raise adds 1 to sum from 27 handlers. The connections are held in subs for the whole loop,
// and DoNotOptimize keeps the sum from being dropped as unused.
void BM_EventRaise27(benchmark::State& state) {
    engine::Event<int> e;
    std::vector<engine::Connection> subs;
    int sum = 0;
    for (int i = 0; i < 27; ++i) subs.push_back(e.Subscribe([&sum](int v) { sum += v; }));
    const long long before = bench::AllocationCount();
    for (auto _ : state) e.Raise(1);
    benchmark::DoNotOptimize(sum);
    ReportAllocs(state, before);
}
BENCHMARK(BM_EventRaise27);

}  // namespace

BENCHMARK_MAIN();
