/*
 * Defines a small value type around one signed tick count, so copying and comparing cost no more
 * than on an integer. The part accessors split that count by division and remainder, whereas the
 * Total ones express the whole of it in one unit as a double. Construction from parts or doubles
 * and arithmetic are checked out of line; construction from ticks takes any value as it is.
 */
#pragma once
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {

// A signed duration in 100-ns ticks. Parts (Days, Hours, ...) carry the span's sign, so
// -90 minutes has Hours() == -1 and Minutes() == -30. Overflow throws OverflowError.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    // Only declared here, as the class is still incomplete at this point; the constexpr
    // definitions follow it.
    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    // Explicit, so a bare integer never turns into a span of ticks unnoticed.
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    // The number of arguments decides the meaning of the first: (1, 2, 3) is 1 hour, 2 minutes, 3
    // seconds, but (1, 2, 3, 4) starts with 1 day.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    // The double overloads round to the nearest millisecond, half away from zero; NaN throws
    // ArgumentError and a result beyond the tick range OverflowError.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Division truncates toward zero and the remainder keeps the sign, which gives every part the
    // span's sign. A span of 25 hours has Days() 1 and Hours() 1, while TotalHours() is 25. Even
    // the longest span has under 11 million days, so the int is wide enough.
    constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const {
        return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
    }

    double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

    TimeSpan Duration() const;  // absolute value
    TimeSpan Negate() const;

    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    TimeSpan operator-() const { return Negate(); }
    TimeSpan operator+() const { return *this; }
    // An overflow throws before the assignment, leaving the left operand unchanged.
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    // Compares tick counts, so spans order by signed length and any negative span sorts below
    // Zero.
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

private:
    std::int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

std::ostream& operator<<(std::ostream& os, TimeSpan t);

}  // namespace engine
