// 2D physics and pointer paths: a fixed step of trigger contacts over a busy floor, the point and
// ray queries floor objects make, and the pointer phase of a frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_2d_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/event_system.hpp"

namespace {

// Averages the allocations made since `before` over the finished iterations, so `before` has to be
// read after set-up and this called after the loop: 640 new allocations over 64 iterations report
// 10.
void ReportAllocs(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// Receives the trigger callbacks with a bare increment, so a timed step measures contact handling
// and dispatch rather than game logic.
class Merger : public engine::Behaviour {
public:
    int stays = 0;
    void OnTriggerStay2D(engine::Collider2D&) override { ++stays; }
};

// n floor objects like monkeys: a circle body and a box trigger each, scattered over a room.
void Floor(engine::TestWorld& tw, int n) {
    engine::RandomGenerator& rnd = tw.world().random();
    for (int i = 0; i < n; ++i) {
        auto& go = engine::GameObject::Create("monkey");
        // The area stays 8 by 12 units whatever n is, so more objects also means a denser floor:
        // 16 give about 0.17 per square unit, 256 about 2.7.
        go.transform().SetPosition({rnd.Range(-4.0f, 4.0f), rnd.Range(-6.0f, 6.0f), 0});
        go.AddComponent<Merger>();
        go.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
        auto& trigger = go.AddComponent<engine::BoxCollider2D>();
        trigger.SetIsTrigger(true);
        trigger.SetSize({0.6f, 0.6f});
        // Raised by 0.2, the box spans -0.1 to 0.5 in height and so reaches 0.1 above the circle's
        // top at 0.4.
        trigger.SetOffset({0, 0.2f});
    }
}

void BM_TriggerStep(benchmark::State& state) {
    engine::TestWorld tw;
    Floor(tw, static_cast<int>(state.range(0)));
    // Stepped before the contact count and the allocation baseline are read, which keeps the first
    // steps' allocations out of the result.
    tw.Step(2);
    engine::Physics2DSystem* physics = engine::Physics2DSystem::Find();
    state.counters["contacts"] = static_cast<double>(physics->contactCount());
    const long long before = bench::AllocationCount();
    // Calls the physics system directly, leaving the rest of a world step out of the time.
    for (auto _ : state) physics->FixedStep();
    ReportAllocs(state, before);
}
BENCHMARK(BM_TriggerStep)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_PointCast(benchmark::State& state) {
    engine::TestWorld tw;
    Floor(tw, static_cast<int>(state.range(0)));
    tw.Step();
    float x = 0;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        // Sweeps the query point along y = 0.5 so that successive casts differ: from 3.77 it goes
        // to 4.14, then restarts at -4.
        x = x > 4 ? -4 : x + 0.37f;
        benchmark::DoNotOptimize(engine::Physics2D::Raycast({x, 0.5f}, {0, 0}));
    }
    ReportAllocs(state, before);
}
BENCHMARK(BM_PointCast)->Arg(16)->Arg(64)->Arg(256);

void BM_RayAcross(benchmark::State& state) {
    engine::TestWorld tw;
    Floor(tw, static_cast<int>(state.range(0)));
    tw.Step();
    const long long before = bench::AllocationCount();
    // The ray starts left of the floor, whose centres begin at x = -4, and climbs only 0.9 by x =
    // 4, so it crosses the full width.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Physics2D::Raycast({-5, 0}, {1, 0.1f}, 20));
    ReportAllocs(state, before);
}
BENCHMARK(BM_RayAcross)->Arg(64)->Arg(256);

// A frame's pointer phase with the mouse moving over 64 floor objects and 32 interface
// rectangles, and a finger down.
void BM_PointerPhase(benchmark::State& state) {
    engine::TestWorld tw;
    Floor(tw, 64);
    auto& cam = engine::GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
    std::vector<engine::Rect> rects;
    std::vector<engine::GameObject*> widgets;
    for (int i = 0; i < 32; ++i) {
        // Four columns by eight rows: i = 5 falls in column 1, row 1, at (180, 40).
        rects.push_back({static_cast<float>(i % 4) * 180, static_cast<float>(i / 4) * 40, 150, 30});
        widgets.push_back(&engine::GameObject::Create("widget"));
    }
    // Holds both vectors by reference, so they must outlive every pointer phase run here.
    engine::CanvasSystem::Get().SetRaycaster(
        [&](engine::Vector2 p, std::vector<engine::UIRaycastHit>& out) {
            // Walks backwards so that later widgets are reported first; testing before the
            // decrement ends the unsigned count cleanly at 0.
            for (std::size_t i = rects.size(); i-- > 0;)
                if (rects[i].Contains(p)) out.push_back({widgets[i]});
        });
    // Injected before the untimed step, so the touch begins there; the loop never ends it.
    engine::InputSystem::InjectTouch(0, engine::TouchPhase::Began, {300, 300});
    tw.Step();
    engine::EventSystem* events = engine::EventSystem::current();
    engine::Physics2DSystem* physics = engine::Physics2DSystem::Find();
    float x = 0;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        x = x > 700 ? 0 : x + 13;
        engine::InputSystem::InjectMouseMove({x, 400});
        // Runs after the injection and before both Pointer calls, so they work from this
        // iteration's mouse position.
        engine::InputSystem::Get().Input();
        tw.world().time().frameCount++;  // a new frame for the event system
        events->Pointer();
        physics->Pointer();
    }
    ReportAllocs(state, before);
}
BENCHMARK(BM_PointerPhase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
