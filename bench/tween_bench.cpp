// The presentation hot paths: a thousand running tweens in one tween phase, a hundred animators
// with events in one animator phase.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_system.hpp"
#include "engine/core/world.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"

namespace {

// Averages the allocations made since `before` over the iterations. Callers read `before` after
// their setup and call this straight after the loop, so that building objects is not counted.
void ReportAllocs(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// A bare component that holds just a colour, as a target for the Fade tweens, so no real renderer
// is involved in the measurement.
class Tinted : public engine::Component {
public:
    engine::Color color() const { return color_; }
    void SetColor(engine::Color c) { color_ = c; }

private:
    engine::Color color_;
};

// A thousand tweens of the kinds the game runs (moves, scales, fades, count-ups, a few
// sequences), all endless so every iteration advances all of them.
void BM_ThousandTweensOneFrame(benchmark::State& state) {
    engine::TestWorld tw(1.0 / 60.0);
    // One slot for each count-up tween. Those tweens keep raw pointers into the vector, so it must
    // have its full size from the start: growing it could move the elements.
    std::vector<std::int64_t> counters(250, 0);
    for (int i = 0; i < 1000; ++i) {
        auto& go = engine::GameObject::Create("t" + std::to_string(i));
        engine::Tween t;
        // Deals the four kinds out in turn, 250 tweens of each.
        switch (i % 4) {
            case 0:
                t = engine::Tween::LocalMove(go.transform(), {10, 5, 0}, 1.5f)
                        .SetEase(engine::Ease::OutExpo);
                break;
            case 1:
                t = engine::Tween::Scale(go.transform(), 1.2f, 0.8f)
                        .SetEase(engine::Ease::InElastic);
                break;
            case 2:
                t = engine::Tween::Fade(go.AddComponent<Tinted>(), 0, 1)
                        .SetEase(engine::Ease::OutBack);
                break;
            default: {
                // Only i = 3, 7, 11 and so on get here, and i / 4 turns them into slots 0, 1, 2 up
                // to 999 / 4 = 249, the last one.
                std::int64_t* c = &counters[static_cast<std::size_t>(i / 4)];
                t = engine::Tween::To([c] { return *c; }, [c](std::int64_t v) { *c = v; },
                                      1'000'000'000, 1.5f);
                break;
            }
        }
        // A loop count of -1 never runs out. With a finite count, tweens would end during a long
        // run and later iterations would have less to do.
        t.SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    // Runs the world before counting, so that first-time work of the new tweens stays out of the
    // figures.
    tw.Step(2);
    const long long before = bench::AllocationCount();
    // Calls the tween phase directly instead of tw.Step, which leaves the rest of the frame out.
    for (auto _ : state) tweens.Tweens();
    ReportAllocs(state, before);
    // Read after the loop, so a value other than 1000 shows that the load was not the intended
    // one.
    state.counters["tweens"] = engine::Tween::ActiveCount();
    benchmark::DoNotOptimize(counters.data());
}
BENCHMARK(BM_ThousandTweensOneFrame)->Unit(benchmark::kMicrosecond);

// The same with the thousand tweens as 250 sequences of four.
void BM_ThousandTweensInSequences(benchmark::State& state) {
    engine::TestWorld tw(1.0 / 60.0);
    for (int i = 0; i < 250; ++i) {
        auto& t = engine::GameObject::Create("s" + std::to_string(i)).transform();
        engine::Sequence s = engine::Sequence::Create();
        // Join starts together with the tween before it, Append after what is already there: the X
        // move runs from 0 to 0.5 s with the first scale beside it until 0.25 s, the Y move until
        // 1.0 s and the last scale until 1.25 s. So at most two of the four tweens run at a time,
        // unlike the benchmark above.
        s.Append(engine::Tween::LocalMoveX(t, 10, 0.5f))
            .Join(engine::Tween::Scale(t, 1.2f, 0.25f))
            .Append(engine::Tween::LocalMoveY(t, 5, 0.5f))
            .Append(engine::Tween::Scale(t, 1.0f, 0.25f));
        s.SetLoops(-1, engine::LoopType::Restart);
    }
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tw.Step(2);
    const long long before = bench::AllocationCount();
    for (auto _ : state) tweens.Tweens();
    ReportAllocs(state, before);
}
BENCHMARK(BM_ThousandTweensInSequences)->Unit(benchmark::kMicrosecond);

// Counts the events its animator fires. CallGenericEvent adds its argument, and the clip passes 1,
// so both events weigh the same in `calls`; another number there would distort events/iter.
class Listener : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Listener, engine::Behaviour)
public:
    int calls = 0;
    void OnFinishAnimation() { ++calls; }
    void CallGenericEvent(int id) { calls += id; }
};
// The clip refers to these methods by name in its JSON, so the names must match on both sides.
ENGINE_METHODS(Listener, ENGINE_M(OnFinishAnimation), ENGINE_M(CallGenericEvent))

// A hundred animators on a short looping clip with two events, so that each step of a 60 Hz
// frame runs about one event per animator, and four curves written every step.
void BM_HundredAnimatorsWithEvents(benchmark::State& state) {
    engine::TestWorld tw(1.0 / 60.0);
    // The clip lasts 0.0333333 s, two steps of 1/60 s, and has two events, at 0 and 0.0166 s. That
    // makes about one event per step for each animator, or about 100 events/iter in total.
    auto controller = engine::AnimatorController::Parse(R"({
        "clips": [{"name": "pulse", "length": 0.0333333, "loop": true,
            "curves": [
                {"property": "scale", "keys": [{"t": 0, "v": [1, 1]}, {"t": 0.0166, "v": [1.1, 1.1]}, {"t": 0.0333333, "v": [1, 1]}]},
                {"property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.0333333, "v": 10}]},
                {"path": "Icon", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 0.0333333, "v": [0, 4]}]},
                {"path": "Icon", "property": "position.x", "interpolation": "step", "keys": [{"t": 0, "v": 0}, {"t": 0.02, "v": 1}]}],
            "events": [{"t": 0.0, "function": "CallGenericEvent", "int": 1},
                       {"t": 0.0166, "function": "OnFinishAnimation"}]}],
        "states": [{"name": "pulse", "clip": "pulse"}]})",
                                                        "bench");
    std::vector<Listener*> listeners;
    for (int i = 0; i < 100; ++i) {
        auto& go = engine::GameObject::Create("a" + std::to_string(i));
        // The child's name must be the "Icon" that two of the curves use as their path.
        engine::GameObject::Create("Icon", &go.transform());
        listeners.push_back(&go.AddComponent<Listener>());
        go.AddComponent<engine::Animator>().SetController(controller);
    }
    engine::AnimatorSystem& animators = engine::AnimatorSystem::Instance();
    tw.Step(2);
    // The steps above may already have fired events. Their sum is taken off again by starting
    // `calls` at its negative, so events/iter covers just the loop: with 200 before and 1200 after
    // 10 iterations, it gives 100.
    int before_calls = 0;
    for (auto* l : listeners) before_calls += l->calls;
    const long long before = bench::AllocationCount();
    for (auto _ : state) animators.Animators();
    ReportAllocs(state, before);
    int calls = -before_calls;
    for (auto* l : listeners) calls += l->calls;
    state.counters["events/iter"] =
        static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HundredAnimatorsWithEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
