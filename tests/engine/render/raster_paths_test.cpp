// The raster's fast ways (opaque copies, clears left out under opaque pictures, the four-pixel
// sampler for turned and scaled quads) against the plain per-pixel way: every scene must come
// out the same, bit for bit, on a target that starts out full of noise.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/pixel.hpp"
#include "engine/render/raster.hpp"

namespace {

using namespace engine;

// Neither side is a multiple of four (61 = 15 * 4 + 1), so work done four pixels at a time has a
// remainder to deal with.
constexpr int kW = 61, kH = 47;

// No colour channel exceeds alpha, as premultiplied pixels require, and alpha 0 gives all zeros.
// Unless opaque is asked for, at least a third or so of the pixels are fully clear. The order in
// which the three c() calls run is up to the compiler, so a seed gives the same picture only
// within one build.
std::uint32_t Noise(std::mt19937& rng, bool opaque) {
    const std::uint32_t a = opaque ? 255 : (rng() % 3 == 0 ? 0 : rng() % 256);
    auto c = [&] { return a == 0 ? 0u : rng() % (a + 1); };
    return pixel::Pack(c(), c(), c(), a);
}

// The same size, flag and seed give the same pixels, which is how two targets can start out alike.
std::shared_ptr<Texture> NoiseTexture(int w, int h, bool opaque, unsigned seed) {
    auto t = Texture::Create(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->Row(y)[x] = Noise(rng, opaque);
    // Row writes past the texture's own methods, so it has to be told that its pixels changed.
    t->MarkModified();
    return t;
}

struct Pictures {
    std::shared_ptr<Texture> room = NoiseTexture(kW, kH, true, 1);   // the size of the target
    std::shared_ptr<Texture> solid = NoiseTexture(23, 17, true, 2);  // opaque sprite
    std::shared_ptr<Texture> soft = NoiseTexture(19, 13, false, 3);  // translucent sprite
    // An atlas: an opaque picture in the middle of translucent ones.
    std::shared_ptr<Texture> atlas = [] {
        auto t = NoiseTexture(40, 30, false, 4);
        std::mt19937 rng(5);
        // Opaque in columns 10 to 29 and rows 8 to 21. The scenes name this block as the source
        // {10, 8, 20, 14}, so the two must change together.
        for (int y = 8; y < 22; ++y)
            for (int x = 10; x < 30; ++x) t->Row(y)[x] = Noise(rng, true);
        t->MarkModified();
        return t;
    }();
};

// An upright quad with one corner at `at`. A negative width mirrors it and lets it run left: from
// x 45 with width -11.4 it covers 33.6 to 45. A null texture leaves the tint alone to colour it.
QuadDraw Axis(const Texture* t, Rect src, Vector2 at, Vector2 size) {
    QuadDraw q;
    q.texture = t;
    q.src = src;
    q.origin = at;
    q.axisU = {size.x, 0};
    q.axisV = {0, size.y};
    return q;
}
QuadDraw Whole(const Texture& t, Vector2 at, float scale = 1) {
    return Axis(&t, {0, 0, static_cast<float>(t.width()), static_cast<float>(t.height())}, at,
                {static_cast<float>(t.width()) * scale, static_cast<float>(t.height()) * scale});
}
// Turned by `angle` about its centre and scaled.
QuadDraw Turned(const Texture* t, Rect src, Vector2 centre, Vector2 size, float angle) {
    // The axes are the turned sides, and the origin lies half of both back from the centre. With
    // no turn, size 40 by 30 about 15, 10 starts at -5, -5; a quarter turn gives axes 0, 40 and
    // -30, 0 and starts at 30, -10.
    const float c = std::cos(angle), s = std::sin(angle);
    QuadDraw q;
    q.texture = t;
    q.src = src;
    q.axisU = {size.x * c, size.x * s};
    q.axisV = {-size.y * s, size.y * c};
    q.origin = {centre.x - (q.axisU.x + q.axisV.x) / 2, centre.y - (q.axisU.y + q.axisV.y) / 2};
    return q;
}

const std::uint32_t kBg = pixel::Pack(20, 30, 40, 255);
const std::uint32_t kOpaqueTint = pixel::Pack(200, 150, 90, 255);
// Its channels stay at or below its alpha of 128, the same rule Noise keeps.
const std::uint32_t kSoftTint = pixel::Pack(90, 60, 30, 128);

using Scene = std::function<void(Raster&, const Pictures&)>;
struct SceneCase {
    const char* name;
    Scene draw;
};
// GoogleTest finds this by the argument's type and prints the scene's name in place of raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

// Many quads of every kind at seeded random places, turns, sizes and tints.
void RandomQuads(Raster& r, const Pictures& p, unsigned seed, int count) {
    // Seeded anew on each call, so both rasters and all three frames get the same quads. Numbers
    // are drawn only in the branches taken, so a change to one choice shifts every quad after it.
    std::mt19937 rng(seed);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    const Texture* texs[] = {p.solid.get(), p.soft.get(), p.atlas.get(), nullptr};
    for (int i = 0; i < count; ++i) {
        const Texture* t = texs[rng() % 4];
        Rect src{};
        if (t == p.atlas.get() && rng() % 2) {
            src = {10, 8, 20, 14};  // the opaque picture inside it
        } else if (t) {
            src = {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())};
        }
        // Centres may lie up to 10 pixels outside the target, so that many quads are cut by its
        // edges.
        const Vector2 centre{uni(-10, kW + 10), uni(-10, kH + 10)};
        const Vector2 size{uni(3, 70), uni(3, 70)};
        const int kind = static_cast<int>(rng() % 4);
        // Kind 0 keeps whole positions and the source's size, so it copies pixel for pixel; kind 1
        // scales upright; kinds 2 and 3, half of all, are turned as well.
        QuadDraw q = kind == 0   ? Axis(t, src, {std::round(centre.x), std::round(centre.y)},
                                        {src.width, src.height})
                     : kind == 1 ? Axis(t, src, centre, size)
                                 : Turned(t, src, centre, size, uni(-3.2f, 3.2f));
        // Without a texture the source is empty and the quad would have no size, so it gets one
        // here.
        if (kind == 0 && !t) q.axisU = {9, 0}, q.axisV = {0, 7};
        if (rng() % 5 == 0) q.axisU = {-q.axisU.x, -q.axisU.y};  // mirrored
        // The first and last entries are the same white, so about half of the textured quads go
        // untinted.
        const std::uint32_t tints[] = {0xFFFFFFFFu, kOpaqueTint, kSoftTint,
                                       pixel::Pack(255, 255, 255, 255)};
        q.tint = tints[rng() % 4];
        if (!t && q.tint == 0xFFFFFFFFu) q.tint = kOpaqueTint;
        if (rng() % 6 == 0) q.grey = 1 + rng() % 256;
        if (rng() % 7 == 0) {
            q.radial = true;
            q.startAngle = uni(-3, 3);
            q.sweep = uni(-6, 6);
        }
        if (rng() % 4 == 0) {
            const int x0 = static_cast<int>(rng() % kW), y0 = static_cast<int>(rng() % kH);
            // A box of 25 by 20 that can hang over any edge of the target.
            q.clip = {x0 - 5, y0 - 5, x0 + 20, y0 + 15};
        }
        r.Draw(q);
    }
}

// Each scene is drawn three times by each raster, so it must depend on nothing but its arguments.
// The names become test names: unique, and without spaces or punctuation.
const SceneCase kScenes[] = {
    {"OpaqueRoomOverAClear",
     [](Raster& r, const Pictures& p) {
         r.Clear({0, 0, kW, kH}, kBg);
         r.Draw(Whole(*p.room, {0, 0}));
         r.Draw(Whole(*p.soft, {5, 6}));
     }},
    {"OpaqueRoomUnderAnOpaqueTint",
     [](Raster& r, const Pictures& p) {
         r.Clear({0, 0, kW, kH}, kBg);
         QuadDraw q = Whole(*p.room, {0, 0});
         // Alpha stays 255, so the room still hides the whole clear.
         q.tint = kOpaqueTint;
         r.Draw(q);
     }},
    {"RoomUnderATranslucentTintShowsTheClear",
     [](Raster& r, const Pictures& p) {
         r.Clear({0, 0, kW, kH}, kBg);
         QuadDraw q = Whole(*p.room, {0, 0});
         q.tint = kSoftTint;
         r.Draw(q);
     }},
    {"RoomOnePixelShortOfTheEdge",
     [](Raster& r, const Pictures& p) {
         r.Clear({0, 0, kW, kH}, kBg);
         // Column 0 is left uncovered and has to show the background, so the clear may not be
         // dropped.
         r.Draw(Whole(*p.room, {1, 0}));
     }},
    {"SomethingSmallFirstThenTheRoom",
     [](Raster& r, const Pictures& p) {
         r.Clear({0, 0, kW, kH}, kBg);
         r.Draw(Whole(*p.soft, {3, 3}));  // over the clear: the clear must happen
         r.Draw(Whole(*p.room, {0, 0}));
     }},
    {"ScaledAndMirroredOpaqueRoom",
     [](Raster& r, const Pictures& p) {
         r.Clear({0, 0, kW, kH}, kBg);
         // Still covers everything: 61 * 1.37 - 4.3 = 79.3 across and 47 * 1.37 - 2.6 = 61.8 down.
         r.Draw(Whole(*p.room, {-4.3f, -2.6f}, 1.37f));
         QuadDraw m = Whole(*p.solid, {40, 10});
         m.axisU.x = -m.axisU.x;
         r.Draw(m);
     }},
    {"OpaqueRoomGreyed",
     [](Raster& r, const Pictures& p) {
         r.Clear({0, 0, kW, kH}, kBg);
         QuadDraw q = Whole(*p.room, {0, 0});
         q.grey = 200;
         r.Draw(q);
     }},
    {"ClipAreasAtTheEdges",
     [](Raster& r, const Pictures& p) {
         // The first two areas reach past the target's corners; the third ends exactly on its last
         // row.
         const PixelRect areas[] = {{-5, -5, 20, 12}, {50, 30, 80, 60}, {10, 40, 30, 47}};
         for (const PixelRect& a : areas) {
             r.Clear(a, kBg);
             QuadDraw q = Whole(*p.room, {0, 0});
             q.clip = a;
             r.Draw(q);
             QuadDraw s = Turned(p.solid.get(), {0, 0, 23, 17}, {15, 10}, {40, 30}, 0.6f);
             s.clip = a;
             r.Draw(s);
         }
     }},
    {"TwoClearsAndSolidFills",
     [](Raster& r, const Pictures& p) {
         r.Clear({0, 0, kW, kH}, kBg);
         // A second clear, fully transparent, falls inside one that may still be waiting, so their
         // order matters.
         r.Clear({10, 10, 30, 30}, pixel::Pack(0, 0, 0, 0));
         // Covers only the top 20 rows, so the clear is still needed below them.
         r.FillRect({0, 0, kW, 20}, kOpaqueTint);
         r.FillRect({5, 5, 50, 40}, kSoftTint);
         r.Draw(Axis(nullptr, {}, {2, 30}, {kW, 10}));
         r.Clear({0, 0, kW, kH}, kBg);
         r.FillRect({0, 0, kW, kH}, kOpaqueTint);  // covers the clear
         r.Draw(Whole(*p.atlas, {4, 4}));
     }},
    {"StretchedAlongOneAxis",
     [](Raster& r, const Pictures& p) {
         r.Clear({0, 0, kW, kH}, kBg);
         // Only the width is scaled here and only the height in the next draw; the third is shrunk
         // and mirrored.
         r.Draw(Axis(p.soft.get(), {0, 0, 19, 13}, {2.2f, 3}, {19 * 1.7f, 13}));
         r.Draw(Axis(p.solid.get(), {0, 0, 23, 17}, {30, 20.6f}, {23, 17 * 1.45f}));
         r.Draw(Axis(p.soft.get(), {0, 0, 19, 13}, {45, 1}, {-19 * 0.6f, 13}));
     }},
    {"AtlasPictureOpaqueOnlyInPart",
     [](Raster& r, const Pictures& p) {
         r.Clear({0, 0, kW, kH}, kBg);
         // The source block is opaque although its texture as a whole is not, and here it covers
         // the whole target.
         r.Draw(Axis(p.atlas.get(), {10, 8, 20, 14}, {0, 0}, {kW, kH}));  // stretched over all
         r.Draw(Axis(p.atlas.get(), {10, 8, 20, 14}, {7, 9}, {20, 14}));
     }},
    {"TurnedAndScaledSprites",
     [](Raster& r, const Pictures& p) {
         r.Clear({0, 0, kW, kH}, kBg);
         const float angles[] = {0.05f, 0.3f, 1.0f, 1.5708f, 2.5f, -0.7f, 3.1f};
         for (int i = 0; i < 7; ++i) {
             const float k = 0.5f + 0.3f * static_cast<float>(i);
             // Sizes follow the 23 by 17 sprite even for the 19 by 13 one, growing from half to
             // 2.3 times.
             QuadDraw q = Turned(
                 i % 2 ? p.soft.get() : p.solid.get(),
                 {0, 0, static_cast<float>(i % 2 ? 19 : 23), static_cast<float>(i % 2 ? 13 : 17)},
                 {8.0f * static_cast<float>(i), 20}, {23 * k, 17 * k}, angles[i]);
             if (i == 3) q.tint = kSoftTint;
             if (i == 4) q.grey = 256;
             r.Draw(q);
         }
         // Bigger than the target, so most of it samples inside its texture.
         r.Draw(Turned(p.room.get(), {0, 0, kW, kH}, {30, 23}, {120, 90}, 0.2f));
     }},
    {"RandomQuadsOverARoom",
     [](Raster& r, const Pictures& p) {
         r.Clear({0, 0, kW, kH}, kBg);
         r.Draw(Whole(*p.room, {0, 0}));
         RandomQuads(r, p, 11, 60);
     }},
    {"RandomQuadsOverAClear",
     [](Raster& r, const Pictures& p) {
         // With a transparent background the quads also blend onto pixels whose alpha is below
         // 255.
         r.Clear({0, 0, kW, kH}, pixel::Pack(0, 0, 0, 0));
         RandomQuads(r, p, 12, 60);
     }},
};

class RasterPaths : public ::testing::TestWithParam<SceneCase> {};

// Three frames each, with kept pictures, as the frame's raster draws: the third draws from them.
TEST_P(RasterPaths, FastWaysDrawThePlainWaysPicture) {
    // Declared before the rasters, so the textures outlive whatever these keep of them between
    // frames.
    const Pictures pics;
    // One seed for both, so a pixel that neither raster writes compares equal.
    auto fastTarget = NoiseTexture(kW, kH, false, 99),
         plainTarget = NoiseTexture(kW, kH, false, 99);
    Raster fast(*fastTarget), plain(*plainTarget);
    for (Raster* r : {&fast, &plain}) {
        r->SetCaching(true);
        r->SetDeferredClears(true);
    }
    // The only setting in which the two rasters differ, so a differing pixel points to a fast way.
    plain.SetFastPaths(false);
    for (int frame = 0; frame < 3; ++frame) {
        for (Raster* r : {&fast, &plain}) {
            r->BeginFrame();
            GetParam().draw(*r, pics);
            // A clear may still be waiting at the end of a scene, so the pixels can be compared
            // only after this.
            r->Flush();
        }
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (fastTarget->Row(y)[x] != plainTarget->Row(y)[x] && differ++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        ASSERT_EQ(differ, 0) << "frame " << frame << ", first at " << firstX << "," << firstY;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, RasterPaths, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// A clear that waits is done before anything reads it: drawing something translucent over it,
// a flush, or a change of target.
TEST(RasterDeferredClears, WaitOnlyUntilSomethingNeedsThem) {
    auto target = NoiseTexture(8, 8, false, 7), other = NoiseTexture(8, 8, false, 8);
    Raster r(*target);
    r.SetDeferredClears(true);
    r.Clear({0, 0, 8, 8}, kBg);
    // Changing target has to finish the clear on the old one, which is then read without a flush.
    r.SetTarget(*other);
    EXPECT_EQ(target->Row(7)[7], kBg);
    r.Clear({0, 0, 4, 4}, kBg);
    r.Flush();
    EXPECT_EQ(other->Row(3)[3], kBg);
    // The area ends before column and row 4, so this pixel must still hold its noise.
    EXPECT_NE(other->Row(4)[4], kBg);
}

}  // namespace
