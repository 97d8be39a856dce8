/*
 * Checks transform arithmetic against numbers that can be worked out by hand: local and world
 * space, boxes around mapped rectangles, changes of parent and a scale of zero. Tests that create
 * objects need a TestWorld first, while the bounds test works on bare matrices.
 */
#include <gtest/gtest.h>

#include "support/probe.hpp"

using engine::GameObject;
using engine::TestWorld;
using engine::Vector3;

namespace {

// The tolerance absorbs the rounding that sines, cosines and float products bring in.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, WorldAndLocalSpacesConvertBothWays) {
    TestWorld tw;
    GameObject& parent = GameObject::Create("p");
    parent.transform().SetLocalPosition({10, 0, 1});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = GameObject::Create("c", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // The parent scales (1, 0) to (2, 0), turns it by 90 degrees to (0, 2), then adds its own
    // position (10, 0, 1).
    ExpectNear(child.transform().position(), {10, 2, 1});
    child.transform().SetPosition({10, 4, 1});
    // The way back undoes this in reverse: (10, 4) less (10, 0) is (0, 4), turned back (4, 0), and
    // halved (2, 0).
    ExpectNear(child.transform().localPosition(), {2, 0, 0});
    ExpectNear(
        parent.transform().InverseTransformPoint(parent.transform().TransformPoint({3, -1, 0})),
        {3, -1, 0});
    EXPECT_NEAR(child.transform().eulerAngles().z, 90, 1e-4);
    ExpectNear(child.transform().lossyScale(), {2, 2, 1});
}

// The box around a mapped rectangle holds every mapped corner, whatever the rotation or mirror.
TEST(Transform, AffineBoundsEncloseTheMappedCorners) {
    using Affine = engine::Transform::Affine;
    using engine::Rect;
    struct Case {
        Affine m;
        Rect expected;
    };
    const Rect r{1, 2, 4, 2};  // x 1..5, y 2..4
    // In the second case x maps to 2x + 10, so 1..5 becomes 12..20, and y to 3y - 1, so 2..4
    // becomes 5..11. In the last, x' = 0.6x - 0.8y runs from 0.6 - 3.2 = -2.6 to 3 - 1.6 = 1.4, a
    // width of 4.
    const Case cases[] = {
        {Affine{}, r},
        {Affine{2, 0, 0, 3, 10, -1, 0}, {12, 5, 8, 6}},  // scale and move
        {Affine{-1, 0, 0, 1, 0, 0, 0}, {-5, 2, 4, 2}},   // mirrored in x
        {Affine{0, 1, -1, 0, 0, 0, 0}, {-4, 1, 2, 4}},   // a quarter turn
        {Affine{0.6f, 0.8f, -0.8f, 0.6f, 0, 0, 0}, {-2.6f, 2.0f, 4.0f, 4.4f}},
    };
    for (const Case& c : cases) {
        const Rect b = c.m.TransformBounds(r);
        EXPECT_NEAR(b.x, c.expected.x, 1e-4);
        EXPECT_NEAR(b.y, c.expected.y, 1e-4);
        EXPECT_NEAR(b.width, c.expected.width, 1e-4);
        EXPECT_NEAR(b.height, c.expected.height, 1e-4);
    }
}

TEST(Transform, ReparentingKeepsTheWorldPositionAndRefusesCycles) {
    TestWorld tw;
    GameObject& a = GameObject::Create("a");
    a.transform().SetLocalPosition({5, 5, 0});
    GameObject& b = GameObject::Create("b");
    b.transform().SetLocalPosition({1, 2, 0});
    // By default the world position stays and the local one is worked out anew: (1, 2) - (5, 5) =
    // (-4, -3).
    b.transform().SetParent(&a.transform());
    ExpectNear(b.transform().position(), {1, 2, 0});
    ExpectNear(b.transform().localPosition(), {-4, -3, 0});
    a.transform().SetParent(&b.transform());  // a cycle: ignored
    EXPECT_EQ(a.transform().parent(), nullptr);
    // With false the local position stays instead, and without a parent it becomes the world
    // position.
    b.transform().SetParent(nullptr, false);
    ExpectNear(b.transform().position(), {-4, -3, 0});
}

TEST(Transform, ZeroScaleParentDoesNotDivideByZero) {
    TestWorld tw;
    GameObject& p = GameObject::Create("p");
    p.transform().SetLocalScale({0, 0, 1});
    GameObject& c = GameObject::Create("c", &p.transform());
    c.transform().SetPosition({3, 3, 0});
    Vector3 l = c.transform().localPosition();
    // No local position can reach (3, 3) through a scale of 0, so the test asks only for finite
    // numbers, not for certain values.
    EXPECT_TRUE(std::isfinite(l.x) && std::isfinite(l.y));
}

}  // namespace
