#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/painter.hpp"
#include "engine/render/pixel.hpp"

namespace {

using namespace engine;

struct Canvas64 : ::testing::Test {
    std::shared_ptr<Texture> t = Texture::Create(64, 64);
    Painter p{*t};
    float A(int x, int y) const { return t->GetPixel(x, y).a; }
};

TEST_F(Canvas64, FilledShapesCoverInsideNotOutsideWithSoftEdges) {
    p.FillCircle({32, 32}, 20.5f, Color{1, 0, 0, 1});
    EXPECT_EQ(t->GetPixel(32, 32), (Color{1, 0, 0, 1}));
    EXPECT_EQ(A(32, 10), 0);  // above the circle
    EXPECT_EQ(A(2, 2), 0);
    const float edge = A(52, 31);  // the boundary runs through the middle of this pixel
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f);

    t->Fill(Color::clear());
    p.FillRoundedRect({8, 8, 48, 32}, 10, Color{0, 0, 1, 1});
    EXPECT_EQ(A(32, 20), 1);
    EXPECT_EQ(A(8, 8), 0);   // the rounded corner is cut
    EXPECT_EQ(A(30, 8), 1);  // a straight edge is not
    EXPECT_EQ(A(30, 41), 0);

    t->Fill(Color::clear());
    const Vector2 tri[] = {{10, 10}, {54, 10}, {10, 54}};
    p.FillPolygon(tri, Color::white());
    EXPECT_EQ(A(14, 14), 1);
    EXPECT_EQ(A(50, 50), 0);
}

TEST_F(Canvas64, StrokesAreHollowAndLinesHaveWidth) {
    p.StrokeCircle({32, 32}, 20, 4, Color::white());
    EXPECT_EQ(A(32, 32), 0);  // the middle stays empty
    EXPECT_EQ(A(52, 32), 1);  // on the outline
    EXPECT_EQ(A(32, 12), 1);
    t->Fill(Color::clear());
    p.Line({10, 32}, {54, 32}, 6, Color::white());
    EXPECT_EQ(A(32, 32), 1);
    EXPECT_EQ(A(32, 30), 1);
    EXPECT_EQ(A(32, 38), 0);
    EXPECT_GT(A(8, 32), 0);  // a round cap past the end
    t->Fill(Color::clear());
    p.StrokeRect({10, 10, 40, 40}, 2, Color::white());
    EXPECT_EQ(A(30, 30), 0);
    EXPECT_EQ(A(10, 30), 1);
}

TEST_F(Canvas64, GradientsRunBetweenTheirPoints) {
    p.FillRect({0, 0, 64, 64},
               Paint::Linear({0, 0}, Color{0, 0, 0, 1}, {64, 0}, Color{1, 1, 1, 1}));
    EXPECT_LT(t->GetPixel(1, 30).r, 0.05f);
    EXPECT_GT(t->GetPixel(62, 30).r, 0.95f);
    EXPECT_NEAR(t->GetPixel(32, 30).r, 0.5f, 0.03f);
    p.FillCircle({32, 32}, 30, Paint::Radial({32, 32}, 30, Color{1, 0, 0, 1}, Color{0, 0, 1, 1}));
    EXPECT_GT(t->GetPixel(32, 32).r, 0.95f);
    EXPECT_GT(t->GetPixel(32, 60).b, 0.8f);
}

// Every fully covered pixel of a gradient fill is the paint's colour at the pixel's centre,
// whether the gradient runs along an axis (worked out once per row or column) or not, and
// blended over what was there when the paint is translucent.
TEST_F(Canvas64, GradientPixelsAreThePaintAtTheirCentres) {
    const Color a{0.9f, 0.2f, 0.1f, 1}, b{0.1f, 0.3f, 0.8f, 1}, half{0.2f, 0.9f, 0.4f, 0.5f};
    const Color under{0.5f, 0.5f, 0.5f, 1};
    const Paint cases[] = {
        Paint::Linear({0, 3}, a, {0, 60}, b),      // down
        Paint::Linear({58, 0}, a, {5, 0}, b),      // across, right to left
        Paint::Linear({0, 0}, a, {60, 50}, b),     // slanted
        Paint::Radial({30, 30}, 25, a, b),         // out from a centre
        Paint::Linear({0, 10}, half, {0, 50}, a),  // translucent at the top
        Paint::Linear({10, 0}, a, {50, 0}, half),  // and at the right
        Paint::Linear({0, 20}, a, {0, 20}, b),     // no length: the first colour
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Paint& paint = cases[i];
        t->Fill(under);
        p.FillRect({2, 2, 60, 60}, paint);
        for (int y = 2; y < 62; ++y)
            for (int x = 2; x < 62; ++x) {
                const std::uint32_t src = pixel::FromColor(
                    paint.At({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
                ASSERT_EQ(t->Row(y)[x], pixel::Over(pixel::FromColor(under), src))
                    << "case " << i << " at " << x << "," << y;
            }
    }
}

TEST_F(Canvas64, TextIsBakedAndBadInputDrawsNothing) {
    TextStyle st;
    st.size = 30;
    st.color = Color{1, 1, 0, 1};
    st.alignment = TextAnchor::MiddleCenter;
    p.DrawText("7", {0, 0, 64, 64}, st);
    int inked = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) inked += A(x, y) > 0.5f;
    EXPECT_GT(inked, 30);
    EXPECT_EQ(A(2, 2), 0);

    t->Fill(Color::clear());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    p.FillCircle({nan, 3}, 5, Color::white());
    p.FillCircle({30, 30}, -4, Color::white());
    p.FillRect({10, 10, 0, 30}, Color::white());
    p.StrokeCircle({30, 30}, 10, nan, Color::white());
    p.FillEllipse({1e12f, 0}, {1e12f, 5}, Color::white());
    const Vector2 two[] = {{0, 0}, {5, 5}};
    p.FillPolygon(two, Color::white());
    p.DrawText("", {0, 0, 64, 64}, st);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(A(x, y), 0) << x << "," << y;
    // Shapes partly outside the texture are clipped.
    p.FillCircle({0, 0}, 20, Color::white());
    EXPECT_EQ(A(2, 2), 1);
}

}  // namespace
