// The gesture facility's share of a frame's pointer phase over a floor of draggable objects:
// with nothing down, while one object is dragged, and for a press and release (a tap).
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "engine/core/game_object.hpp"
#include "engine/gesture/gesture_system.hpp"
#include "engine/gesture/tap_gesture.hpp"
#include "engine/gesture/transform_gesture.hpp"
#include "engine/gesture/transformer.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/test_world.hpp"

namespace {

// Averages the allocations since before over the finished loop, so before has to be read after the
// set-up.
void ReportAllocs(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// A world with a camera, n objects at random places that can be dragged and tapped, and one more
// at the centre as the known target. The subscriptions capture this, so a Floor must stay where it
// was built; the benchmarks keep it as a local.
struct Floor {
    explicit Floor(int n) {
        auto& cam = engine::GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        engine::RandomGenerator& rnd = tw.world().random();
        for (int i = 0; i < n; ++i) {
            auto& go = engine::GameObject::Create("monkey");
            go.transform().SetPosition({rnd.Range(-2.5f, 2.5f), rnd.Range(-4.5f, 4.5f), 0});
            go.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
            // Each floor object carries two overlapping colliders, a circle 0.8 across and a 0.6
            // trigger box, so a pick has more shapes than objects to deal with.
            auto& trigger = go.AddComponent<engine::BoxCollider2D>();
            trigger.SetIsTrigger(true);
            trigger.SetSize({0.6f, 0.6f});
            auto& drag = go.AddComponent<engine::TransformGesture>();
            go.AddComponent<engine::Transformer>();
            auto& tap = go.AddComponent<engine::TapGesture>();
            keep.push_back(
                drag.transformed.Subscribe([this](engine::TransformGesture&) { ++steps; }));
            keep.push_back(tap.tapped.Subscribe([this](engine::TapGesture&) { ++taps; }));
        }
        // The one to drag or tap, on top of the rest.
        target = &engine::GameObject::Create("target");
        // The camera stands at z -10 and the floor at z 0, so z -1 puts the target nearer to the
        // camera than whatever random object shares its spot.
        target->transform().SetPosition({0, 0, -1});
        target->AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
        target->AddComponent<engine::TransformGesture>();
        target->AddComponent<engine::Transformer>();
        keep.push_back(target->AddComponent<engine::TapGesture>().tapped.Subscribe(
            [this](engine::TapGesture&) { ++taps; }));
        // One full frame runs with all the objects in place before the benchmarks drive the
        // pointer phase by hand.
        tw.Step();
        gestures = &engine::GestureSystem::Get();
    }
    engine::Vector2 ScreenOf(engine::Vector2 w) const { return camera->WorldToScreenPoint(w); }
    // Input and the pointer phase of one frame, without the rest of the frame.
    void PointerFrame() {
        // Injected events are taken in first, so that the pointer phase sees them in this same
        // frame. The world's own step doesn't run here, so the frame count and clock are moved by
        // hand, 0.02 s a frame; without that, a press and its release would carry the same time.
        engine::InputSystem::Get().Input();
        tw.world().time().frameCount++;
        tw.world().time().unscaledTime += 0.02;
        gestures->Pointer();
    }

    // Declared first, so the world exists before the constructor creates objects in it and
    // outlives the connections in keep.
    engine::TestWorld tw;
    engine::Camera* camera = nullptr;
    engine::GameObject* target = nullptr;
    engine::GestureSystem* gestures = nullptr;
    std::vector<engine::Connection> keep;
    long steps = 0;
    long taps = 0;
};

// No input is ever injected, so this is the standing cost of a frame. The argument counts the
// floor objects; the target comes on top, so 16 means 17.
void BM_GesturesIdle(benchmark::State& state) {
    Floor f(static_cast<int>(state.range(0)));
    const long long before = bench::AllocationCount();
    for (auto _ : state) f.PointerFrame();
    ReportAllocs(state, before);
}
BENCHMARK(BM_GesturesIdle)->Arg(16)->Arg(64)->Arg(256);

void BM_GestureDragStep(benchmark::State& state) {
    Floor f(static_cast<int>(state.range(0)));
    // The press lands on the target at the origin and gets its own frame before counting starts,
    // so only the moves are measured.
    engine::InputSystem::InjectMouseMove(f.ScreenOf({0, 0}));
    engine::InputSystem::InjectMouseButton(0, true);
    f.PointerFrame();
    float x = 0;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        // Sweeps right by 0.05 a frame and jumps back to -2 once past 2, so the pointer moves in
        // every frame and stays within the floor's width.
        x = x > 2 ? -2 : x + 0.05f;
        engine::InputSystem::InjectMouseMove(f.ScreenOf({x, 0}));
        f.PointerFrame();
    }
    ReportAllocs(state, before);
    // Reads 1 when the target is still held at the end; a 0 means the loop measured moves without
    // a drag.
    state.counters["dragging"] =
        f.target->GetComponent<engine::TransformGesture>()->transforming() ? 1 : 0;
}
BENCHMARK(BM_GestureDragStep)->Arg(16)->Arg(64)->Arg(256);

// A finger down and up on an object of the floor: the press's pick, the release's pick, a tap.
void BM_GestureTap(benchmark::State& state) {
    Floor f(static_cast<int>(state.range(0)));
    const engine::Vector2 at = f.ScreenOf(f.target->transform().position());
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        // Press and release go into separate frames, so one iteration is two pointer phases, 0.04
        // s on the world's clock.
        engine::InputSystem::InjectTouch(0, engine::TouchPhase::Began, at);
        f.PointerFrame();
        engine::InputSystem::InjectTouch(0, engine::TouchPhase::Ended, at);
        f.PointerFrame();
    }
    ReportAllocs(state, before);
    // Should read 1 when every press and release made one tap. The count takes in the floor
    // objects too, not just the target.
    state.counters["taps/iter"] =
        static_cast<double>(f.taps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GestureTap)->Arg(16)->Arg(64)->Arg(256);

// The same by the mouse.
void BM_GestureClick(benchmark::State& state) {
    Floor f(static_cast<int>(state.range(0)));
    const engine::Vector2 at = f.ScreenOf(f.target->transform().position());
    // The mouse is brought over the target in a frame of its own, so its arrival isn't counted
    // with the clicks.
    engine::InputSystem::InjectMouseMove(at);
    f.PointerFrame();
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        engine::InputSystem::InjectMouseButton(0, true);
        f.PointerFrame();
        engine::InputSystem::InjectMouseButton(0, false);
        f.PointerFrame();
    }
    ReportAllocs(state, before);
    state.counters["taps/iter"] =
        static_cast<double>(f.taps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GestureClick)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
