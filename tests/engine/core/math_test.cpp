/*
 * Checks conversions from double to integer at and beyond the limits of the target type, where a
 * plain cast has no defined result. Fractions are dropped, out-of-range values stop at the nearest
 * limit and NaN gives 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/math.hpp"

namespace {

TEST(SaturatingCast, CutsTowardZeroAndSaturatesWhereACastWouldBeUndefined) {
    using L = std::numeric_limits<int>;
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        int expected;
    } cases[] = {
        {0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {2147483647.0, L::max()},
        {2147483648.0, L::max()},
        {-2147483648.0, L::min()},
        {-2147483649.5, L::min()},
        {4.4e18, L::max()},
        {-3.4e37, L::min()},
        {inf, L::max()},
        {-inf, L::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Mathf::SaturatingToInt(c.v), c.expected) << c.v;
    using LL = std::numeric_limits<std::int64_t>;
    // The 64-bit maximum is about 9.22e18, so 9.3e18 lies just beyond it.
    EXPECT_EQ(engine::Mathf::SaturatingCast<std::int64_t>(9.3e18), LL::max());
    EXPECT_EQ(engine::Mathf::SaturatingCast<std::int64_t>(-9.3e18), LL::min());
    // In range and exactly representable as a double, so it must come through unchanged.
    EXPECT_EQ(engine::Mathf::SaturatingCast<std::int64_t>(-4.5e18), -4500000000000000000);
}

}  // namespace
