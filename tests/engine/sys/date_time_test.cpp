/*
 * Pins DateTime and TimeSpan: calendar arithmetic, zone conversions, the 64-bit stored form, and
 * text in custom formats. A DateTime holds ticks of 100 nanoseconds since the start of year 1
 * together with a kind, which equality ignores, so tests that care check the kind separately.
 * Local conversions depend on shared state, either the TZ variable or the current clock, and both
 * are replaced through scoped helpers. Constructors and arithmetic throw on bad values, while
 * reading stored data or text returns an optional.
 */
#include "engine/sys/date_time.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/sys/errors.hpp"
#include "sys_test_support.hpp"

namespace engine {
namespace {

using test::ScopedClock;
using test::ScopedEnv;

constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;
constexpr std::int64_t kMinute = TimeSpan::kTicksPerMinute;
// Mask for the tick part of the binary form. The two bits above it hold the kind.
constexpr std::uint64_t kLow62 = (std::uint64_t(1) << 62) - 1;

// Shorthand for a local reading. Seconds default to zero.
DateTime Local(int y, int mo, int d, int h, int mi, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}
DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

TEST(DateTime, CalendarFieldsMatchTicks) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        std::int64_t ticks;
        DayOfWeek dow;
        int dayOfYear;
    };
    // Tick 0 is Monday, 1 January of year 1. The last row stops 9,999 ticks short of the maximum,
    // because the constructor takes nothing finer than milliseconds.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 0, 621355968000000000, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 0, 0, 0, 0, 630873792000000000, DayOfWeek::Tuesday, 60},
        {2026, 12, 26, 15, 4, 5, 0, 639338942450000000, DayOfWeek::Saturday, 360},
        {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.y << '-' << c.mo << '-' << c.d;
        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.Millisecond(), c.ms);
        EXPECT_EQ(back.DayOfWeek(), c.dow);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
    }
    // Every 13th day of the whole range converts both ways, weekdays advancing by one a day.
    for (std::int64_t day = 0; day * TimeSpan::kTicksPerDay <= DateTime::kMaxTicks; day += 13) {
        const DateTime t(day * TimeSpan::kTicksPerDay);
        // Asserted, so a broken conversion stops at the first bad day instead of reporting some
        // 280,000 of them.
        ASSERT_EQ(DateTime(t.Year(), t.Month(), t.Day()).Ticks(), t.Ticks()) << day;
        // Sunday counts as 0 and day 0 is a Monday, hence the 1 added. The step of 13 shares no
        // factor with 7, so the loop meets every weekday.
        ASSERT_EQ(static_cast<int>(t.DayOfWeek()), (day + 1) % 7);
    }
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    // A century year is a leap year only if 400 divides it: 1900 is not, 2000 is.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
}

TEST(DateTime, InvalidPartsAndRangesThrow) {
    EXPECT_THROW(DateTime(2026, 2, 29), ArgumentError);
    EXPECT_THROW(DateTime(2026, 13, 1), ArgumentError);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentError);
    EXPECT_THROW(DateTime(10000, 1, 1), ArgumentError);
    EXPECT_THROW(DateTime(2026, 1, 1, 24, 0, 0), ArgumentError);
    EXPECT_THROW(DateTime(-1), ArgumentError);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), ArgumentError);
    // FromTicks reports a bad value through an empty optional, where the constructor throws for
    // the same ticks.
    EXPECT_FALSE(DateTime::FromTicks(-1).has_value());
    EXPECT_THROW(DateTime::MinValue.AddDays(-1), ArgumentError);
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), ArgumentError);
    EXPECT_THROW(DateTime::MaxValue.AddYears(1), ArgumentError);
    // NaN compares false with every bound, so a plain range check written the wrong way round
    // would let it through.
    EXPECT_THROW(DateTime::MinValue.AddSeconds(std::nan("")), ArgumentError);
}

TEST(DateTime, ArithmeticAndComparison) {
    const DateTime jan31(2024, 1, 31, 10, 0, 0);
    // When the target month is shorter, the day is pulled back to its last one: 31 January becomes
    // 29 February in 2024. The time of day is kept.
    EXPECT_EQ(jan31.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(jan31.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // One and a half days are 36 hours, from 10:00 on 31 January to 22:00 on 1 February.
    EXPECT_EQ(jan31.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
    // Fractions round to whole milliseconds, half away from zero.
    EXPECT_EQ(jan31.AddSeconds(0.0005).Ticks() - jan31.Ticks(), TimeSpan::kTicksPerMillisecond);
    // Minus 0.4 milliseconds rounds to zero, so the value does not move.
    EXPECT_EQ(jan31.AddSeconds(-0.0004).Ticks(), jan31.Ticks());

    const DateTime later = jan31 + TimeSpan(1, 2, 3, 4);
    // 1 day, 2 hours, 3 minutes and 4 seconds are 86,400 + 7,200 + 180 + 4 = 93,784 seconds.
    EXPECT_EQ((later - jan31).TotalSeconds(), 93784.0);
    // Hours() is one part of the span, not its total, and it carries the sign of the whole span.
    EXPECT_EQ((jan31 - later).Hours(), -2);
    EXPECT_EQ(later.Date(), DateTime(2024, 2, 1));
    EXPECT_EQ(later.TimeOfDay(), TimeSpan(12, 3, 4));

    // Kind is not part of equality or order.
    EXPECT_EQ(DateTime::SpecifyKind(jan31, DateTimeKind::Utc), jan31);
    EXPECT_LT(DateTime::SpecifyKind(jan31, DateTimeKind::Local), later);
    EXPECT_EQ(jan31.Date().Kind(), DateTimeKind::Unspecified);
    // Cutting off the time keeps the kind, so a local day stays local.
    EXPECT_EQ(Local(2024, 1, 31, 5, 0).Date().Kind(), DateTimeKind::Local);
}

TEST(DateTime, NowAndTodayReadTheCurrentClock) {
    // Half an hour before midnight UTC, so that the offset of one hour set next moves the local
    // reading into the following day.
    ScopedClock clock(Utc(2026, 12, 26, 23, 30).Ticks());
    clock->SetFixedOffsetSeconds(3600);
    EXPECT_EQ(DateTime::UtcNow(), Utc(2026, 12, 26, 23, 30));
    // Checked separately because the comparison above would pass with any kind.
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), Local(2026, 12, 27, 0, 30));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    // Today is the local date, the 27th, although it is still the 26th in UTC.
    EXPECT_EQ(DateTime::Today(), Local(2026, 12, 27, 0, 0));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
    clock->AdvanceSeconds(120);
    EXPECT_EQ(DateTime::Now(), Local(2026, 12, 27, 0, 32));
}

TEST(DateTime, LocalAndUniversalConversions) {
    ScopedEnv tz("TZ", "Europe/Berlin");
    // Berlin is one hour ahead of UTC in winter and two in summer, so noon UTC reads 13:00 in
    // January and 14:00 in July.
    EXPECT_EQ(Utc(2026, 1, 10, 12, 0).ToLocalTime(), Local(2026, 1, 10, 13, 0));
    EXPECT_EQ(Utc(2026, 7, 10, 12, 0).ToLocalTime(), Local(2026, 7, 10, 14, 0));
    EXPECT_EQ(Local(2026, 7, 10, 14, 0).ToUniversalTime(), Utc(2026, 7, 10, 12, 0));
    EXPECT_EQ(Local(2026, 7, 10, 14, 0).ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Unspecified is universal to ToLocalTime and local to ToUniversalTime.
    const DateTime plain(2026, 7, 10, 12, 0, 0);
    EXPECT_EQ(plain.ToLocalTime(), Local(2026, 7, 10, 14, 0));
    EXPECT_EQ(plain.ToUniversalTime(), Utc(2026, 7, 10, 10, 0));
    EXPECT_EQ(DateTime::MinValue.ToUniversalTime(), DateTime::MinValue);  // clamped
    // One hour past the last moment of year 9999 cannot be represented, so the result stays at the
    // maximum instead of throwing.
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue, DateTimeKind::Utc).ToLocalTime(),
              DateTime::MaxValue);
}

// A local reading travels as its universal time and comes back with the offset in force at
// that instant; around both clock changes of two zones.
TEST(DateTime, BinaryFormOfLocalReadingsAcrossClockChanges) {
    struct Case {
        const char* zone;
        DateTime local;
        DateTime utc;       // what the low 62 bits hold
        DateTime readBack;  // after FromBinary in the same zone
    };
    // In the skipped hour, 02:30 in Berlin counts as UTC+1 and is stored as 01:30 UTC. Summer time
    // is already in force at that instant, so it reads back as 03:30. The last row gives the zone
    // as a POSIX rule instead of a name.
    const Case cases[] = {
        {"Europe/Berlin", Local(2026, 3, 29, 1, 59, 59), Utc(2026, 3, 29, 0, 59, 59),
         Local(2026, 3, 29, 1, 59, 59)},
        // Skipped hour: read with standard time, so it comes back an hour later.
        {"Europe/Berlin", Local(2026, 3, 29, 2, 30), Utc(2026, 3, 29, 1, 30),
         Local(2026, 3, 29, 3, 30)},
        {"Europe/Berlin", Local(2026, 3, 29, 3, 0), Utc(2026, 3, 29, 1, 0),
         Local(2026, 3, 29, 3, 0)},
        {"Europe/Berlin", Local(2026, 10, 25, 1, 59, 59), Utc(2026, 10, 24, 23, 59, 59),
         Local(2026, 10, 25, 1, 59, 59)},
        // Repeated hour: a bare reading counts as standard time.
        {"Europe/Berlin", Local(2026, 10, 25, 2, 30), Utc(2026, 10, 25, 1, 30),
         Local(2026, 10, 25, 2, 30)},
        {"Europe/Berlin", Local(2026, 10, 25, 3, 0), Utc(2026, 10, 25, 2, 0),
         Local(2026, 10, 25, 3, 0)},
        {"America/New_York", Local(2026, 3, 8, 1, 59, 59), Utc(2026, 3, 8, 6, 59, 59),
         Local(2026, 3, 8, 1, 59, 59)},
        {"America/New_York", Local(2026, 3, 8, 2, 30), Utc(2026, 3, 8, 7, 30),
         Local(2026, 3, 8, 3, 30)},
        {"America/New_York", Local(2026, 11, 1, 1, 30), Utc(2026, 11, 1, 6, 30),
         Local(2026, 11, 1, 1, 30)},
        {"America/New_York", Local(2026, 11, 1, 2, 0), Utc(2026, 11, 1, 7, 0),
         Local(2026, 11, 1, 2, 0)},
        {"CET-1CEST,M3.5.0,M10.5.0/3", Local(2026, 7, 1, 12, 0), Utc(2026, 7, 1, 10, 0),
         Local(2026, 7, 1, 12, 0)},
    };
    for (const auto& c : cases) {
        // The zone must stay set for both directions, since writing and reading each look up the
        // offset.
        ScopedEnv tz("TZ", c.zone);
        const auto bits = static_cast<std::uint64_t>(c.local.ToBinary());
        // A top pair of binary 10 marks a local value. The cast to unsigned keeps the shift from
        // dragging the sign along.
        EXPECT_EQ(bits >> 62, 2u) << c.zone << ' ' << c.local;
        EXPECT_EQ(static_cast<std::int64_t>(bits & kLow62), c.utc.Ticks())
            << c.zone << ' ' << c.local;
        const auto back = DateTime::FromBinary(static_cast<std::int64_t>(bits));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.readBack) << c.zone << ' ' << c.local;
        EXPECT_EQ(back->Kind(), DateTimeKind::Local);
    }
}

// Instants that pass through a local reading come out unchanged, even in the repeated hour
// where the reading alone is ambiguous.
TEST(DateTime, InstantsSurviveLocalTimeThroughTheRepeatedHour) {
    for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
        ScopedEnv tz("TZ", zone);
        // Both starts lie two hours before the clocks go back: Berlin changes at 01:00 UTC, New
        // York at 06:00 UTC.
        const DateTime start = std::string(zone) == "Europe/Berlin" ? Utc(2026, 10, 24, 23, 0)
                                                                    : Utc(2026, 11, 1, 4, 0);
        // Sixteen quarter hours cover four hours, two on each side of the change, with both ends
        // included.
        for (int step = 0; step <= 16; ++step) {
            const DateTime u = start.AddTicks(step * 15 * kMinute);
            const DateTime local = u.ToLocalTime();
            // In Berlin 00:30 and 01:30 UTC both read 02:30 on that night. Each must return to its
            // own instant, so a converted value has to carry more than its reading.
            EXPECT_EQ(local.ToUniversalTime(), u) << zone << ' ' << u;
            const auto stored = static_cast<std::uint64_t>(local.ToBinary());
            EXPECT_EQ(static_cast<std::int64_t>(stored & kLow62), u.Ticks()) << zone << ' ' << u;
            const auto back = DateTime::FromBinary(static_cast<std::int64_t>(stored));
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(*back, local);
            // Equality of the readings above cannot tell the two passes of the hour apart, so the
            // instant is checked as well.
            EXPECT_EQ(back->ToUniversalTime(), u) << zone << ' ' << u;
        }
    }
}

TEST(DateTime, BinaryFormEdges) {
    ScopedClock clock;
    clock->SetFixedOffsetSeconds(3600);
    // Universal time before year 1 wraps by 2^62.
    const DateTime early = Local(1, 1, 1, 0, 30);
    // 00:30 local at UTC+1 is 30 minutes before tick 0. The negative count is stored as 2^62 minus
    // those ticks, and FromBinary has to undo that.
    const auto bits = static_cast<std::uint64_t>(early.ToBinary());
    EXPECT_EQ(bits & kLow62, (std::uint64_t(1) << 62) - 30 * kMinute);
    EXPECT_EQ(DateTime::FromBinary(static_cast<std::int64_t>(bits)), early);

    clock->SetFixedOffsetSeconds(-3600);
    // At UTC-1 the universal time falls in year 10000. It is beyond the largest DateTime but still
    // fits into 62 bits, so the value survives the trip.
    const DateTime late = Local(9999, 12, 31, 23, 30);
    EXPECT_EQ(DateTime::FromBinary(late.ToBinary()), late);

    // Universal and unspecified values keep their ticks; the kind rides in the top bits.
    const DateTime u = Utc(2026, 12, 26, 15, 4, 5);
    // Bit 62 alone marks universal time, which keeps the stored number positive.
    EXPECT_EQ(u.ToBinary(), static_cast<std::int64_t>((std::uint64_t(1) << 62) | u.Ticks()));
    EXPECT_EQ(DateTime::FromBinary(u.ToBinary())->Kind(), DateTimeKind::Utc);
    const DateTime plain(2026, 12, 26);
    // An unspecified kind sets neither top bit, so the stored number is the plain tick count.
    EXPECT_EQ(plain.ToBinary(), plain.Ticks());
    EXPECT_EQ(DateTime::FromBinary(plain.ToBinary())->Kind(), DateTimeKind::Unspecified);

    // Data no writer produces.
    EXPECT_FALSE(DateTime::FromBinary(DateTime::kMaxTicks + 1).has_value());
    EXPECT_FALSE(
        DateTime::FromBinary(static_cast<std::int64_t>((std::uint64_t(1) << 62) - 1)).has_value());
    // The last tick of year 9999, taken as UTC, would read an hour beyond the range at this
    // offset. FromBinary gives nothing here, whereas ToLocalTime clamps.
    clock->SetFixedOffsetSeconds(3600);
    EXPECT_FALSE(DateTime::FromBinary(
                     static_cast<std::int64_t>((std::uint64_t(1) << 63) | DateTime::kMaxTicks))
                     .has_value());
}

TEST(DateTime, LocalReadingStoredInOneZoneIsReadInAnother) {
    std::int64_t stored;
    {
        ScopedEnv tz("TZ", "Europe/Berlin");
        // Stored as 14:00 UTC. New York, five hours behind in December, then reads 09:00 for the
        // same instant.
        stored = Local(2026, 12, 26, 15, 0).ToBinary();
    }
    ScopedEnv tz("TZ", "America/New_York");
    EXPECT_EQ(DateTime::FromBinary(stored), Local(2026, 12, 26, 9, 0));
}

TEST(DateTime, InvariantCustomFormat) {
    const DateTime t(2026, 3, 7, 9, 5, 2, 45);
    struct Case {
        const char* format;
        const char* text;
    };
    // One letter writes a number without padding and two letters pad it. Text in quotes and a
    // character after a backslash are copied, so the last row ends in the month 03 and a literal
    // d.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm", "2026-03-07 09:05"},
        {"d/M/yy H:m:s", "7/3/26 9:5:2"},
        {"dddd, dd MMMM yyyy", "Saturday, 07 March 2026"},
        {"ddd MMM d h:mm tt", "Sat Mar 7 9:05 AM"},
        {"HH:mm:ss.fff", "09:05:02.045"},
        {"yyyy'-T-'MM\\d", "2026-T-03d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t.ToString(c.format), c.text) << c.format;
    }
    // A 12-hour clock has no hour 0: both noon and midnight are written as 12.
    EXPECT_EQ(DateTime(2026, 1, 1, 12, 0, 0).ToString("h tt"), "12 PM");
    EXPECT_EQ(DateTime(2026, 1, 1, 0, 0, 0).ToString("h tt"), "12 AM");
    EXPECT_THROW(t.ToString("'unclosed"), ArgumentError);
}

TEST(DateTime, ParseExactAcceptsOnlyTheFormat) {
    constexpr const char* kFormat = "yyyy-MM-dd HH:mm";
    EXPECT_EQ(DateTime::ParseExact("2026-12-26 15:04", kFormat), DateTime(2026, 12, 26, 15, 4, 0));
    EXPECT_EQ(DateTime::ParseExact("2026-12-26 15:04", kFormat)->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::ParseExact("0001-01-01 00:00", kFormat), DateTime::MinValue);
    // Digit counts are exact and no spaces are trimmed. The list also has impossible dates and
    // times, a T in place of the space, surplus seconds, and a full-width digit that only looks
    // like a 2.
    for (const char* bad :
         {"", "2026-12-26", "2026-12-26 15:04 ", " 2026-12-26 15:04", "2026-1-26 15:04",
          "26-12-26 15:04", "20260-12-26 15:04", "2026-13-01 00:00", "2026-02-29 00:00",
          "2026-12-26 24:00", "2026-12-26 23:60", "2026-12-26T15:04", "2026-12-26 15:04:00",
          "２026-12-26 15:04"}) {
        EXPECT_FALSE(DateTime::ParseExact(bad, kFormat).has_value()) << '"' << bad << '"';
    }
    // Round trips through other formats, names and 12-hour clock included.
    const DateTime t(2026, 11, 30, 23, 59, 58, 123);
    // The second format has no separators, so the digit counts alone must split the text. Its
    // seven f digits reach down to single ticks, and the single t in the third stands for a
    // one-letter AM or PM.
    for (const char* f : {"dddd, dd MMMM yyyy hh:mm:ss.fff tt", "yyyyMMddHHmmssfffffff",
                          "MMM d yyyy h:m:s.fff t"}) {
        EXPECT_EQ(DateTime::ParseExact(t.ToString(f), f), t) << f;
    }
    // 30 November 2026 is a Monday, so the weekday name contradicts the date and the text is
    // refused.
    EXPECT_FALSE(DateTime::ParseExact("Tuesday 2026-11-30", "dddd yyyy-MM-dd").has_value());
    // Hour 13 on the 24-hour clock cannot be in the morning.
    EXPECT_FALSE(DateTime::ParseExact("13 AM", "H tt").has_value());
    ScopedClock clock(Utc(2026, 5, 4, 10, 0).Ticks());
    // The format has no date, so the day comes from the current clock, here 4 May 2026.
    EXPECT_EQ(DateTime::ParseExact("07:30", "HH:mm"), DateTime(2026, 5, 4, 7, 30, 0));
}

TEST(TimeSpan, PartsCarryTheSign) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, ms;
        const char* text;
    };
    // Each part has the sign of the whole span, while the text shows one minus in front. The text
    // also has a tick fraction that the parts leave out: one tick past minus 90 minutes shows only
    // there. The smallest span checks that no step needs its positive counterpart, which does not
    // exist.
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4, 5), 1, 2, 3, 4, 5, "1.02:03:04.0050000"},
        {TimeSpan(0, -1, -30, 0), 0, -1, -30, 0, 0, "-01:30:00"},
        {TimeSpan(-90 * kMinute - 1), 0, -1, -30, 0, 0, "-01:30:00.0000001"},
        {TimeSpan(-2, 0, 0, 0, -1), -2, 0, 0, 0, -1, "-2.00:00:00.0010000"},
        {TimeSpan::Zero, 0, 0, 0, 0, 0, "00:00:00"},
        {TimeSpan::MinValue, -10675199, -2, -48, -5, -477, "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.Days(), c.days) << c.text;
        EXPECT_EQ(c.span.Hours(), c.hours) << c.text;
        EXPECT_EQ(c.span.Minutes(), c.minutes) << c.text;
        EXPECT_EQ(c.span.Seconds(), c.seconds) << c.text;
        EXPECT_EQ(c.span.Milliseconds(), c.ms) << c.text;
        EXPECT_EQ(c.span.ToString(), c.text);
    }
}

TEST(TimeSpan, FactoriesTotalsAndOverflow) {
    EXPECT_EQ(TimeSpan::FromHours(24).TotalHours(), 24.0);
    EXPECT_EQ(TimeSpan::FromDays(1).TotalSeconds(), 86400.0);
    EXPECT_EQ(TimeSpan::FromMinutes(1.5).TotalMilliseconds(), 90000.0);
    EXPECT_DOUBLE_EQ(TimeSpan(36 * kHour).TotalDays(), 1.5);
    // Doubles become whole milliseconds, half away from zero.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), 10'010'000);
    // 1.0005 seconds are 1000.5 milliseconds. The half moves away from zero to 1001, which is
    // 10,010,000 ticks, with the sign kept.
    EXPECT_EQ(TimeSpan::FromSeconds(-1.0005).Ticks(), -10'010'000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);
    // 2.5 milliseconds round to 3, or 30,000 ticks, so half a millisecond cannot be made this way.
    EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 30'000);

    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), OverflowError);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), OverflowError);
    // The range reaches one tick further down than up, so neither the negation nor the absolute
    // value of the minimum can be represented.
    EXPECT_THROW(-TimeSpan::MinValue, OverflowError);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), OverflowError);
    EXPECT_THROW(TimeSpan::FromDays(1e20), OverflowError);
    // NaN is a bad argument, while a number that is merely too large counts as overflow.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentError);
    // The constructor reports parts that add up to too much as an argument error, unlike the
    // operators and FromDays above.
    EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, 0, 0), ArgumentError);
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
    EXPECT_LT(TimeSpan(-1), TimeSpan::Zero);
}

}  // namespace
}  // namespace engine
