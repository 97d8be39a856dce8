/*
 * Builds, adds, negates and prints spans held as one signed 64-bit tick count. Integer parts are
 * combined in 128 bits and range-checked once at the end, while the double factories share
 * Interval, which rounds to whole milliseconds. Addition, subtraction and negation detect overflow
 * before a result exists, so a wrapped value is never returned.
 */
#include "engine/sys/time_span.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/sys/errors.hpp"

namespace engine {

namespace {

// Takes the exact 128-bit total, so parts that are too large alone may still cancel out, such as
// big hours with negative minutes. Only the final sum must fit, else ArgumentError.
std::int64_t CheckedTicks(__int128 ticks) {
    if (ticks > INT64_MAX || ticks < INT64_MIN) throw ArgumentError("time span out of range");
    return static_cast<std::int64_t>(ticks);
}

// Doubles become whole milliseconds, half away from zero; timers written as "mm:ss" rely on it.
TimeSpan Interval(double value, double millisPerUnit) {
    if (std::isnan(value)) throw ArgumentError("time span from NaN");
    // The cast below truncates toward zero, so adding half with the value's sign rounds: 2.5 ms
    // becomes 3.0 and then 3, -2.5 ms becomes -3.
    const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double kMaxMillis = static_cast<double>(INT64_MAX / TimeSpan::kTicksPerMillisecond);
    // Checked before the cast, because converting a double outside the integer's range is
    // undefined. Infinities fail here too.
    if (!(millis < kMaxMillis && millis > -kMaxMillis)) throw OverflowError("time span too long");
    return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::kTicksPerMillisecond);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(CheckedTicks((__int128(hours) * 3600 + __int128(minutes) * 60 + seconds) *
                          kTicksPerSecond)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(CheckedTicks(
          ((__int128(days) * 86400 + __int128(hours) * 3600 + __int128(minutes) * 60 + seconds) *
               1000 +
           milliseconds) *
          kTicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double days) {
    return Interval(days, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return Interval(hours, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return Interval(minutes, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return Interval(seconds, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Interval(milliseconds, 1.0);
}

TimeSpan TimeSpan::Negate() const {
    // The lowest value has no positive counterpart in 64 bits, so Duration throws for it as well.
    if (ticks_ == INT64_MIN) throw OverflowError("time span negation overflows");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? Negate() : *this;
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    std::int64_t r;
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &r)) throw OverflowError("time span too long");
    return TimeSpan(r);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t r;
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &r)) throw OverflowError("time span too long");
    return TimeSpan(r);
}

std::string TimeSpan::ToString() const {
    const bool neg = ticks_ < 0;
    // Magnitude as unsigned so MinValue prints too.
    const std::uint64_t t = neg ? 0 - static_cast<std::uint64_t>(ticks_) : ticks_;
    const std::uint64_t days = t / kTicksPerDay;
    const std::uint64_t rest = t % kTicksPerDay;
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%s", neg ? "-" : "");
    // Days appear only when there are some: 25 hours print as "1.01:00:00", and -90 minutes as
    // "-01:30:00".
    if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", (unsigned long long)days);
    n +=
        std::snprintf(buf + n, sizeof buf - n, "%02u:%02u:%02u", unsigned(rest / kTicksPerHour),
                      unsigned(rest / kTicksPerMinute % 60), unsigned(rest / kTicksPerSecond % 60));
    // Seven digits, one per tick place, and left out when zero: 1 ms is 10000 ticks and prints
    // ".0010000".
    if (const std::uint64_t frac = rest % kTicksPerSecond) {
        std::snprintf(buf + n, sizeof buf - n, ".%07u", unsigned(frac));
    }
    return buf;
}

std::ostream& operator<<(std::ostream& os, TimeSpan t) {
    return os << t.ToString();
}

}  // namespace engine
