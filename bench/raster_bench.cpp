// Raster primitives on a 720 x 1280 frame, each the fast way (argument 1) and the plain per-pixel
// way (argument 0) in the same run: a turned and scaled sprite and an unturned scaled one (time
// per pixel drawn), an opaque full-frame picture over a clear, and a translucent one for
// reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/render/pixel.hpp"
#include "engine/render/raster.hpp"

namespace {

using namespace engine;

constexpr int kW = 720, kH = 1280;

std::shared_ptr<Texture> Picture(int w, int h, bool opaque) {
    auto t = Texture::Create(w, h, "picture");
    std::mt19937 rng(3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Smooth with a little noise, like painted art; a round hole unless opaque.
            const float dx = static_cast<float>(x - w / 2), dy = static_cast<float>(y - h / 2);
            const bool hole = !opaque && dx * dx + dy * dy > static_cast<float>(w * w) / 4.5f;
            const std::uint32_t a = hole ? 0 : (opaque ? 255 : 230);
            auto c = [&](int base) {
                return std::min<std::uint32_t>(a, static_cast<std::uint32_t>(base) + rng() % 8);
            };
            t->Row(y)[x] = pixel::Pack(c(x * 200 / w), c(y * 200 / h), c(90), a);
        }
    t->MarkModified();
    return t;
}

// Draws the quad in a 3x5 grid over the frame each iteration and reports the cost per pixel
// drawn (the quad covers size x size pixels).
void DrawGrid(benchmark::State& state, Raster& raster, Texture& frame, QuadDraw q, float size) {
    const int perRow = 3, rows = 5;
    for (auto _ : state) {
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < perRow; ++i) {
                q.origin = {60.0f + 230.0f * static_cast<float>(i),
                            20.0f + 250.0f * static_cast<float>(j)};
                raster.Draw(q);
            }
        benchmark::DoNotOptimize(frame.pixels());
    }
    const double pixels = static_cast<double>(perRow * rows) * size * size;
    state.counters["perPixel"] = benchmark::Counter(
        pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A sprite of 128 x 128 texels turned by 12 degrees and drawn at 1.6 times its size, many times
// over the frame (the wobbling containers of a room).
void BM_DrawGeneral(benchmark::State& state) {
    auto frame = Texture::Create(kW, kH, "frame");
    auto sprite = Picture(128, 128, false);
    Raster raster(*frame);
    raster.SetFastPaths(state.range(0) != 0);
    const float angle = 12.0f * Mathf::Deg2Rad, size = 128 * 1.6f;
    QuadDraw q;
    q.texture = sprite.get();
    q.src = {0, 0, 128, 128};
    q.axisU = {size * std::cos(angle), size * std::sin(angle)};
    q.axisV = {-size * std::sin(angle), size * std::cos(angle)};
    DrawGrid(state, raster, *frame, q, size);
}
BENCHMARK(BM_DrawGeneral)->Arg(1)->Arg(0)->ArgName("fast")->Unit(benchmark::kMicrosecond);

// The same sprite scaled by 1.6 unturned, sampled afresh each time (a size that changes every
// frame is never kept).
void BM_DrawScaled(benchmark::State& state) {
    auto frame = Texture::Create(kW, kH, "frame");
    auto sprite = Picture(128, 128, false);
    Raster raster(*frame);
    raster.SetFastPaths(state.range(0) != 0);
    const float size = 128 * 1.6f;
    QuadDraw q;
    q.texture = sprite.get();
    q.src = {0, 0, 128, 128};
    q.axisU = {size, 0};
    q.axisV = {0, size};
    DrawGrid(state, raster, *frame, q, size);
}
BENCHMARK(BM_DrawScaled)->Arg(1)->Arg(0)->ArgName("fast")->Unit(benchmark::kMicrosecond);

// The room's background: a frame-sized opaque picture over the camera's clear.
void BM_OpaqueRoomOverClear(benchmark::State& state) {
    auto frame = Texture::Create(kW, kH, "frame");
    auto room = Picture(kW, kH, true);
    Raster raster(*frame);
    raster.SetFastPaths(state.range(0) != 0);
    raster.SetDeferredClears(true);
    QuadDraw q;
    q.texture = room.get();
    q.src = {0, 0, kW, kH};
    q.axisU = {kW, 0};
    q.axisV = {0, kH};
    for (auto _ : state) {
        raster.Clear({0, 0, kW, kH}, pixel::Pack(25, 25, 38, 255));
        raster.Draw(q);
        raster.Flush();
        benchmark::DoNotOptimize(frame->pixels());
    }
}
BENCHMARK(BM_OpaqueRoomOverClear)->Arg(1)->Arg(0)->ArgName("fast")->Unit(benchmark::kMicrosecond);

// For scale: a frame-sized translucent picture blended (no fast way applies).
void BM_FullFrameBlend(benchmark::State& state) {
    auto frame = Texture::Create(kW, kH, "frame");
    auto pic = Picture(kW, kH, false);
    for (std::uint32_t* p = pic->pixels(); p != pic->pixels() + kW * kH; ++p)
        if (pixel::A(*p) == 0) *p = pixel::Pack(10, 10, 10, 128);
    Raster raster(*frame);
    for (auto _ : state) {
        for (int y = 0; y < kH; ++y) Raster::BlendRow(frame->Row(y), pic->Row(y), kW);
        benchmark::DoNotOptimize(frame->pixels());
    }
}
BENCHMARK(BM_FullFrameBlend)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
