/*
 * Holds the easing curves to a table of published midpoint values and to 0 at the start and 1 at
 * the end. Further tests cover progress outside 0 to 1, and the optional arguments that shape the
 * Back and Elastic curves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "engine/tween/ease.hpp"

using engine::Ease;

namespace {

struct EaseCase {
    Ease ease;
    float half;  // the published value at t = 0.5
};

// Values of the Penner equations at the midpoint (Back: overshoot 1.70158; Elastic: amplitude 1,
// period 0.3, or 0.45 in-out).
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397460f},   {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(Ease, EveryCurveMatchesThePublishedValuesAtStartMiddleAndEnd) {
    // A curve added without a table row fails here. The count does not notice a row that repeats
    // one curve in place of another.
    ASSERT_EQ(std::size(kCases), static_cast<std::size_t>(engine::kEaseCount));
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(engine::EaseName(c.ease));
        EXPECT_FLOAT_EQ(engine::EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.5f), c.half, 2e-6f);
        EXPECT_FLOAT_EQ(engine::EvaluateEase(c.ease, 1.0f), 1.0f);
    }
}

TEST(Ease, ProgressOutsideTheTweenIsClampedAndNaNCountsAsTheStart) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        // Relies on the enumerators running from 0 to kEaseCount - 1 without gaps.
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(engine::EaseName(e));
        // Exact comparison is meant: clamped progress must land on the end values themselves, with
        // no rounding left over.
        EXPECT_EQ(engine::EvaluateEase(e, -3.0f), 0.0f);
        EXPECT_EQ(engine::EvaluateEase(e, 7.0f), 1.0f);
        EXPECT_EQ(engine::EvaluateEase(e, std::nanf("")), 0.0f);
    }
}

TEST(Ease, OvershootAndPeriodShapeBackAndElastic) {
    // No overshoot turns OutBack into OutCubic.
    EXPECT_NEAR(engine::EvaluateEase(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);
    // A longer period swings fewer times: at 0.5 the curve with period 0.6 is below 1.
    EXPECT_LT(engine::EvaluateEase(Ease::OutElastic, 0.5f, 1.0f, 0.6f), 1.0f);
    // Period 0.3 gives 1 + 2^-5 * sin(150 degrees) = 1.015625, the table's value; with 0.6 the
    // sine is -0.5 and the result about 0.984.
    EXPECT_GT(engine::EvaluateEase(Ease::OutElastic, 0.5f, 1.0f, 0.3f), 1.0f);
}

}  // namespace
