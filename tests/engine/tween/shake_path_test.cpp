/*
 * Steps shake, punch and path tweens frame by frame and judges the recorded motion as a whole: its
 * extremes, swings, speed, direction and resting place. Most checks use tolerances, because frames
 * sample the curve and rarely hit a peak exactly. End positions of shakes and punches are compared
 * exactly, since the target must return to where it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/testing/test_world.hpp"
#include "engine/tween/tween.hpp"

using engine::GameObject;
using engine::PathMode;
using engine::PathOptions;
using engine::PathType;
using engine::TestWorld;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

namespace {

class Oscillations : public ::testing::Test {
protected:
    TestWorld tw{0.01};
    Transform& t = GameObject::Create("target").transform();

    // Local positions after each frame until the tween ends.
    std::vector<Vector3> Run(Tween tween) {
        std::vector<Vector3> out;
        // The cap of 10000 frames keeps a tween that never ends from hanging the test. The
        // starting position is not recorded; the last entry is the frame in which the tween ended.
        for (int i = 0; i < 10000 && tween.IsActive(); ++i) {
            tw.Step();
            out.push_back(t.localPosition());
        }
        return out;
    }
};

TEST_F(Oscillations, AShakeSwingsAlongItsAxesOnlyAndEndsWhereItStarted) {
    // As the store's refused purchase: 0.3 s, 10 units along x, vibrato 50, no randomness.
    tw.SetFrameDelta(0.001);
    // Starting away from the origin shows that the shake is added to the position and not put in
    // its place.
    t.SetLocalPosition({100, 20, 0});
    // 15 swings in 0.3 s last 0.02 s each. Frames of 0.001 s give about 20 samples per swing,
    // enough to come within 0.5 of the peaks; the fixture's 0.01 would give two.
    auto path = Run(Tween::ShakePosition(t, 0.3f, Vector3{10, 0, 0}, 50, 0, false, false));
    ASSERT_FALSE(path.empty());
    float lo = 1e9f, hi = -1e9f;
    int sideChanges = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(path[i].y, 20);
        lo = std::min(lo, path[i].x);
        hi = std::max(hi, path[i].x);
        // A negative product means two neighbouring frames lie on opposite sides of x = 100. A
        // frame exactly on 100 gives zero and hides that crossing, so the bound below stays under
        // the 15 swings.
        if (i > 0 && (path[i].x - 100) * (path[i - 1].x - 100) < 0) ++sideChanges;
    }
    EXPECT_NEAR(hi, 110, 0.5f);
    EXPECT_NEAR(lo, 90, 0.5f);
    EXPECT_GE(sideChanges, 10);  // 15 swings
    EXPECT_EQ(path.back(), (Vector3{100, 20, 0}));
}

TEST_F(Oscillations, ShakesFadeOutSnapToWholeUnitsAndRepeatWithTheSeed) {
    auto run = [&] {
        t.SetLocalPosition({});
        return Run(Tween::ShakePosition(t, 1, Vector3{8, 8, 0}, 10, 90, true, true));
    };
    engine::Random::InitState(7);
    auto first = run();
    // Seeding again right before the second run is what makes the runs equal; any draw in between
    // would shift the random sequence.
    engine::Random::InitState(7);
    auto second = run();
    EXPECT_EQ(first, second);
    // Peak distance along x in the first third of the frames, and in the rest. A fading shake must
    // have the larger one first.
    float early = 0, late = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, std::round(first[i].x));
        EXPECT_EQ(first[i].y, std::round(first[i].y));
        (i < first.size() / 3 ? early : late) =
            std::max(i < first.size() / 3 ? early : late, std::fabs(first[i].x));
    }
    EXPECT_GT(early, late);
    EXPECT_EQ(first.back(), Vector3{});
}

TEST_F(Oscillations, APunchGoesTowardsItsDirectionFirstAndComesBack) {
    t.SetLocalScale(Vector3::one());
    Tween::PunchScale(t, {0.5f, 0.5f, 0}, 0.5f, 4, 0);
    std::vector<float> widths;
    // 50 frames of 0.01 s cover the whole 0.5 s, so the scale checked after the loop is the final
    // one.
    for (int i = 0; i < 50; ++i) {
        tw.Step();
        widths.push_back(t.localScale().x);
    }
    EXPECT_GT(*std::max_element(widths.begin(), widths.end()), 1.3f);
    EXPECT_GE(*std::min_element(widths.begin(), widths.end()), 1.0f);  // elasticity 0: never below
    EXPECT_EQ(t.localScale(), Vector3::one());
    EXPECT_GT(widths[2], 1.0f);  // the first swing is towards the punch
}

TEST_F(Oscillations, PathsPassTheWayPointsAtConstantSpeedAndFaceTheWayTheyGo) {
    // As the flying monkey: from the first way point through the rest, side view.
    const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    t.SetPosition(points[0]);
    PathOptions options;
    options.type = PathType::CatmullRom;
    options.mode = PathMode::SideScroller2D;
    options.resolution = 15;
    int completes = 0;
    Tween::Path(t, points, 2, options).SetEase(engine::Ease::Linear).OnComplete([&] {
        ++completes;
    });
    std::vector<Vector3> trail;
    std::vector<Vector3> angles;
    // 200 frames of 0.01 s are exactly the 2 s of the path.
    for (int i = 0; i < 200; ++i) {
        tw.Step();
        trail.push_back(t.position());
        angles.push_back(t.eulerAngles());
    }
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(Vector3::Distance(trail.back(), points.back()), 0, 1e-3);
    for (const Vector3& p : points) {
        float best = 1e9f;
        // Finds the recorded position nearest to the way point. Straight lines between the points
        // add up to 30 units, about 0.15 per frame, so a curve through the point leaves a sample
        // well within 0.3.
        for (const Vector3& q : trail) best = std::min(best, Vector3::Distance(p, q));
        EXPECT_LT(best, 0.3f);
    }
    // Constant speed: equal steps cover equal lengths.
    std::vector<float> steps;
    for (std::size_t i = 1; i < trail.size(); ++i)
        steps.push_back(Vector3::Distance(trail[i - 1], trail[i]));
    // Leaves out the first and last step and compares the rest by ratio, so the test does not
    // depend on the curve's exact length.
    const auto [lo, hi] = std::minmax_element(steps.begin() + 1, steps.end() - 1);
    EXPECT_LT(*hi / *lo, 1.15f);
    // Going right at first, then up, then left (turned about y so it is not upside down).
    EXPECT_NEAR(angles[10].y, 0, 1e-3);
    EXPECT_NEAR(angles[10].z, 0, 15);
    // Frame 100 is about half way, on the leg from (10, 0) to (10, 10).
    EXPECT_NEAR(angles[100].z, 90, 10);
    EXPECT_NEAR(angles[180].y, 180, 1e-3);
    EXPECT_NEAR(angles[180].z, 0, 15);
}

TEST_F(Oscillations, ALinearPathWithOneWayPointIsAStraightMove) {
    t.SetLocalPosition({});
    // The current position serves as the start, so the single point gives a line from the origin
    // to (4, 2, 0), with (2, 1, 0) at half time. PathMode::Ignore must leave the rotation alone.
    Tween::LocalPath(t, {{4, 2, 0}}, 1, PathOptions{PathType::Linear, PathMode::Ignore, 5})
        .SetEase(engine::Ease::Linear);
    tw.Advance(0.5);
    EXPECT_NEAR(t.localPosition().x, 2, 1e-3);
    EXPECT_NEAR(t.localPosition().y, 1, 1e-3);
    EXPECT_EQ(t.localEulerAngles(), Vector3{});
}

}  // namespace
