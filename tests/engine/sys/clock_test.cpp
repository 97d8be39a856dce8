/*
 * Checks that a fixed offset separates local from UTC readings and that 1.5 seconds advance
 * exactly 15,000,000 ticks.
 */
#include "engine/sys/clock.hpp"

#include <gtest/gtest.h>

TEST(FakeClock, FixedOffsetAppliesToLocalTime) {
    engine::FakeClock c(engine::Clock::kUnixEpochTicks);
    c.SetFixedOffsetSeconds(3600);
    EXPECT_EQ(c.LocalNowTicks() - c.UtcNowTicks(), 3600 * engine::Clock::kTicksPerSecond);
    c.AdvanceSeconds(1.5);
    EXPECT_EQ(c.UtcNowTicks(), engine::Clock::kUnixEpochTicks + 15'000'000);
}
