/*
 * Blends random rows and draws small textured quads, then compares the stored premultiplied pixels
 * exactly with computed values. The row test works on plain vectors and takes the per-pixel
 * formulas as its reference. The quad tests share a fixture: a raster bound to a 16 x 16 target
 * that starts clear, and a 4 x 2 picture to draw from. A pixel value of 0 therefore means
 * untouched, and a test that draws again for a new comparison clears the target first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/render/pixel.hpp"
#include "engine/render/raster.hpp"

namespace {

using namespace engine;

// Keeps every colour channel at or below alpha, as premultiplied pixels require. Alpha 255 and 0
// are drawn far more often than chance would give, so opaque and empty pixels turn up even in
// short rows.
std::uint32_t RandomPremultiplied(std::mt19937& rng) {
    const std::uint32_t a = rng() % 4 == 0 ? 255 : (rng() % 4 == 0 ? 0 : rng() % 256);
    auto c = [&] { return a == 0 ? 0u : rng() % (a + 1); };
    return pixel::Pack(c(), c(), c(), a);
}

// The vector paths must give the same bits as the per-pixel formulas, at every row length.
TEST(Raster, RowBlendsMatchThePixelFormulas) {
    std::mt19937 rng(7);
    // Lengths below, at and just above multiples of four reach both whole groups of pixels and
    // leftovers: 17 is four groups and one over.
    for (int n : {1, 3, 4, 5, 17, 64}) {
        std::vector<std::uint32_t> src(static_cast<std::size_t>(n)),
            dst(static_cast<std::size_t>(n));
        for (int trial = 0; trial < 20; ++trial) {
            for (int i = 0; i < n; ++i) {
                src[static_cast<std::size_t>(i)] = RandomPremultiplied(rng);
                dst[static_cast<std::size_t>(i)] = RandomPremultiplied(rng);
            }
            const std::uint32_t tint = RandomPremultiplied(rng);
            // The row calls blend in place, so each gets its own copy and dst stays as the
            // background for the expected values.
            auto a = dst, b = dst, c = dst, d = dst;
            Raster::BlendRow(a.data(), src.data(), n);
            Raster::BlendRowTint(b.data(), src.data(), n, tint);
            Raster::FillRow(c.data(), tint, n);
            // The source pointer starts at the last pixel and is read backwards: with n = 5,
            // target pixel 0 takes src[4].
            Raster::BlendRowReversed(d.data(), src.data() + n - 1, n, tint);
            for (int i = 0; i < n; ++i) {
                const std::size_t k = static_cast<std::size_t>(i);
                ASSERT_EQ(a[k], pixel::Over(dst[k], src[k])) << n << " " << i;
                ASSERT_EQ(b[k], pixel::Over(dst[k], pixel::Modulate(src[k], tint)))
                    << n << " " << i;
                ASSERT_EQ(c[k], pixel::Over(dst[k], tint)) << n << " " << i;
                ASSERT_EQ(d[k],
                          pixel::Over(dst[k], pixel::Modulate(
                                                  src[static_cast<std::size_t>(n - 1 - i)], tint)));
            }
        }
    }
}

struct RasterFixture : ::testing::Test {
    std::shared_ptr<Texture> target = Texture::Create(16, 16);
    std::shared_ptr<Texture> pic = Texture::Create(4, 2);
    // Must stay below target, because members are initialised in declaration order and this one is
    // built from *target.
    Raster raster{*target};
    void SetUp() override {
        // Red is unique per texel (0 to 30 in row 0, 100 to 130 in row 1), so a misplaced texel
        // shows. Alpha 255 keeps even the black first texel different from an untouched 0.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                pic->Row(y)[x] =
                    pixel::Pack(static_cast<std::uint32_t>(10 * x + 100 * y), 0, 0, 255);
    }
    QuadDraw Quad(Vector2 origin, Vector2 u, Vector2 v) {
        QuadDraw q;
        q.texture = pic.get();
        q.src = {0, 0, 4, 2};
        q.origin = origin;
        q.axisU = u;
        q.axisV = v;
        return q;
    }
    std::uint32_t At(int x, int y) const { return target->Row(y)[x]; }
};

TEST_F(RasterFixture, APictureAtItsOwnScaleLandsTexelForTexel) {
    raster.Draw(Quad({3.4f, 5.6f}, {4, 0}, {0, 2}));  // rounds to the nearest whole pixel
    EXPECT_EQ(At(3, 6), pic->Row(0)[0]);
    EXPECT_EQ(At(6, 7), pic->Row(1)[3]);
    EXPECT_EQ(At(2, 6), 0u);
    EXPECT_EQ(At(7, 6), 0u);
    EXPECT_EQ(At(3, 8), 0u);
    // Mirrored along x: the quad's first texel is at its origin, on the right.
    target->Fill(Color::clear());
    // Covers x 3 to 6 from right to left, so pixel 6 shows texel 0 and pixel 4 shows texel 2.
    raster.Draw(Quad({7, 0}, {-4, 0}, {0, 2}));
    EXPECT_EQ(At(6, 0), pic->Row(0)[0]);
    EXPECT_EQ(At(3, 0), pic->Row(0)[3]);
    EXPECT_EQ(At(4, 1), pic->Row(1)[2]);
    EXPECT_EQ(At(7, 0), 0u);
}

TEST_F(RasterFixture, ClipsAndBoundsAreNeverCrossed) {
    QuadDraw q = Quad({-10, -10}, {40, 0}, {0, 40});  // covers everything, scaled
    // The clip holds edges, not a size, with the far ones excluded: x 2 to 4 and y 2 to 3, which
    // makes the 6 pixels counted below.
    q.clip = {2, 2, 5, 4};
    raster.Draw(q);
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (At(x, y) != 0) {
                ++drawn;
                EXPECT_TRUE(x >= 2 && x < 5 && y >= 2 && y < 4) << x << "," << y;
            }
    EXPECT_EQ(drawn, 6);
}

TEST_F(RasterFixture, DegenerateQuadsDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN(),
                inf = std::numeric_limits<float>::infinity();
    raster.Draw(Quad({2, 2}, {0, 0}, {0, 2}));
    raster.Draw(Quad({2, 2}, {4, 0}, {8, 0}));  // collapsed
    raster.Draw(Quad({nan, 2}, {4, 0}, {0, 2}));
    raster.Draw(Quad({2, 2}, {inf, 0}, {0, 2}));
    // Finite, but a product of two such lengths (1e60) is beyond the range of a float.
    raster.Draw(Quad({1e30f, -1e30f}, {1e30f, 0}, {0, 1e30f}));
    QuadDraw empty = Quad({2, 2}, {4, 0}, {0, 2});
    empty.src = {0, 0, 0, 2};
    raster.Draw(empty);
    QuadDraw clear = Quad({2, 2}, {4, 0}, {0, 2});
    clear.tint = 0;
    raster.Draw(clear);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(At(x, y), 0u);
}

// A scaled picture kept from the last frames draws exactly as a fresh one.
TEST_F(RasterFixture, KeptScaledPicturesDrawAsFreshOnes) {
    const QuadDraw scaled = Quad({1.3f, 2.7f}, {9.4f, 0}, {0, 5.2f});
    const QuadDraw rotated = Quad({8, 1}, {4, 3}, {-1.5f, 2});
    raster.Draw(scaled);
    raster.Draw(rotated);
    const std::vector<std::uint8_t> fresh = target->ToRGBA();
    raster.SetCaching(true);
    // Several frames, so that pictures kept from an earlier frame are compared too, not just the
    // first draw with caching on.
    for (int frame = 0; frame < 4; ++frame) {
        raster.BeginFrame();
        target->Fill(Color::clear());
        raster.Draw(scaled);
        raster.Draw(rotated);
        EXPECT_EQ(target->ToRGBA(), fresh) << "frame " << frame;
    }
    EXPECT_GT(raster.cachedBytes(), 0u);
    raster.BeginFrame();
    raster.BeginFrame();
    raster.BeginFrame();  // not drawn for a while: let go
    EXPECT_EQ(raster.cachedBytes(), 0u);
}

TEST_F(RasterFixture, GreyAndRadialMasksChangeOnlyWhatTheySay) {
    pic->Fill({1, 0, 0, 1});
    QuadDraw q = Quad({0, 0}, {16, 0}, {0, 16});
    q.radial = true;
    q.startAngle = 0;
    q.sweep = Mathf::PI / 2;  // the upper-right quarter, counter-clockwise from +x
    q.grey = 256;
    raster.Draw(q);
    // Red weighs 77/256 in the grey: 77 * 255 = 19635, shifted down to 76 in all three channels,
    // with alpha unchanged. Row 3 is in the upper half because target rows run downwards.
    EXPECT_EQ(At(12, 3), pixel::Pack(77 * 255 >> 8, 77 * 255 >> 8, 77 * 255 >> 8, 255));
    EXPECT_EQ(At(3, 3), 0u);
    EXPECT_EQ(At(12, 12), 0u);
    EXPECT_EQ(At(3, 12), 0u);
}

}  // namespace
