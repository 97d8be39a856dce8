// World-space shape geometry: containment, overlap and ray entry, including empty shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/shape_2d.hpp"

using engine::Shape2D;
using engine::Vector2;

namespace {

// The arguments are a centre and a full size, so a box centred at {2, 0} with the same size spans
// 1..3 in x and shares only the line x = 1 with this one.
const Shape2D kBox = Shape2D::Box({0, 0}, {2, 2});  // -1..1
const Shape2D kCircle = Shape2D::Circle({0, 0}, 1);

TEST(Shape2D, PointsOnTheOutlineAreInsideShapesThatOnlyTouchDoNotOverlap) {
    // In the corner rows what counts is the distance from the corner (1, 1) to the circle's
    // centre: from (1.8, 1.8) it is 0.8 * 1.414 = 1.13, more than the radius 1, and from (1.6,
    // 1.6) it is 0.85, less than 1.
    struct Case {
        const char* what;
        Shape2D a, b;
        bool overlap;
    } cases[] = {
        {"boxes apart", kBox, Shape2D::Box({3, 0}, {2, 2}), false},
        {"boxes edge to edge", kBox, Shape2D::Box({2, 0}, {2, 2}), false},
        {"boxes overlapping", kBox, Shape2D::Box({1.9f, 1.9f}, {2, 2}), true},
        {"box inside box", kBox, Shape2D::Box({0, 0}, {0.1f, 0.1f}), true},
        {"circles touching", kCircle, Shape2D::Circle({2, 0}, 1), false},
        {"circles overlapping", kCircle, Shape2D::Circle({1.9f, 0}, 1), true},
        {"circle off a box corner", kBox, Shape2D::Circle({1.8f, 1.8f}, 1), false},
        {"circle over a box corner", kBox, Shape2D::Circle({1.6f, 1.6f}, 1), true},
        {"circle centre inside a box", kBox, Shape2D::Circle({0.5f, 0}, 0.1f), true},
        {"circle touching a box side", Shape2D::Circle({2, 0}, 1), kBox, false},
        {"empty box", Shape2D::Box({0, 0}, {0, 5}), kBox, false},
        {"negative size", Shape2D::Box({0, 0}, {-2, -2}), kBox, true},  // a size's sign is dropped
        {"empty circle", Shape2D::Circle({0, 0}, 0), kCircle, false},
        {"negative radius", Shape2D::Circle({0, 0}, -1), kCircle, false},
        {"NaN box", Shape2D::Box({0, 0}, {std::nanf(""), 1}), kBox, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shape2D::Overlap(c.a, c.b), c.overlap) << c.what;
        // The swapped call runs the mixed box and circle rows in both argument orders, and the
        // answer must not depend on the order.
        EXPECT_EQ(Shape2D::Overlap(c.b, c.a), c.overlap) << c.what << " (reversed)";
    }
    EXPECT_TRUE(kBox.Contains({1, 1}));
    EXPECT_FALSE(kBox.Contains({1.01f, 0}));
    EXPECT_TRUE(kCircle.Contains({0, 1}));
    // This point is 1.06 from the centre but lies within the circle's bounds, so a check of the
    // bounds alone would wrongly accept it.
    EXPECT_FALSE(kCircle.Contains({0.75f, 0.75f}));
    // An empty box does not contain even its own centre, although outlines otherwise count as
    // inside.
    EXPECT_FALSE(Shape2D::Box({0, 0}, {0, 0}).Contains({0, 0}));
    EXPECT_EQ(kCircle.Bounds(), (engine::Rect{-1, -1, 2, 2}));
}

TEST(Shape2D, RaysEnterAtTheNearSideOrStartInside) {
    // A ray that starts inside hits at distance 0 with a normal opposite to its direction. The
    // diagonal ray goes from (-3, -3) to the corner (-1, -1), 2 * 1.41421 = 2.828427, and the tie
    // between the two sides goes to the x side. The grazing ray touches the circle at (0, 1) and
    // counts as a hit.
    struct Case {
        const char* what;
        Shape2D shape;
        Vector2 origin, dir;
        float max;
        bool hit;
        float distance;
        Vector2 normal;
    } cases[] = {
        {"box from the left", kBox, {-5, 0}, {1, 0}, 10, true, 4, {-1, 0}},
        {"box from above", kBox, {0.5f, 5}, {0, -1}, 10, true, 4, {0, 1}},
        {"box diagonal", kBox, {-3, -3}, {0.70710678f, 0.70710678f}, 10, true, 2.828427f, {-1, 0}},
        {"box too short", kBox, {-5, 0}, {1, 0}, 3.9f, false, 0, {}},
        {"box missed", kBox, {-5, 2}, {1, 0}, 10, false, 0, {}},
        {"box behind", kBox, {5, 0}, {1, 0}, 10, false, 0, {}},
        {"box from inside", kBox, {0.5f, 0}, {1, 0}, 10, true, 0, {-1, 0}},
        {"circle from the left", kCircle, {-5, 0}, {1, 0}, 10, true, 4, {-1, 0}},
        {"circle grazed", kCircle, {-5, 1}, {1, 0}, 10, true, 5, {0, 1}},
        {"circle missed", kCircle, {-5, 1.1f}, {1, 0}, 10, false, 0, {}},
        {"circle behind", kCircle, {5, 0}, {1, 0}, 10, false, 0, {}},
        {"circle from inside", kCircle, {0, 0.5f}, {0, 1}, 10, true, 0, {0, -1}},
        {"empty box", Shape2D::Box({0, 0}, {0, 0}), {-5, 0}, {1, 0}, 10, false, 0, {}},
    };
    for (const Case& c : cases) {
        // No row expects a negative distance, so a hit that left d unwritten would fail below.
        float d = -1;
        Vector2 n;
        EXPECT_EQ(c.shape.Raycast(c.origin, c.dir, c.max, d, n), c.hit) << c.what;
        // On a miss d and n are not looked at; those rows hold only fillers there.
        if (!c.hit) continue;
        EXPECT_NEAR(d, c.distance, 1e-4) << c.what;
        EXPECT_NEAR(n.x, c.normal.x, 1e-4) << c.what;
        EXPECT_NEAR(n.y, c.normal.y, 1e-4) << c.what;
    }
}

}  // namespace
