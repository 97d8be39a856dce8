#pragma once
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sys/time_span.hpp"

namespace engine {

class Culture;

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A clock reading in 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian), with a kind
// telling whether it is universal time, local time or unspecified. Comparisons and subtraction
// look at the ticks only, never the kind. Out-of-range construction or arithmetic throws
// ArgumentError; readers of outside data (FromBinary, parsers) return nullopt instead.
// Local time and offsets come from engine::Clock::Current(), so tests control both.
class DateTime {
public:
    static constexpr std::int64_t kMaxTicks =
        3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    static const DateTime MinValue;
    static const DateTime MaxValue;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
        : DateTime(year, month, day, hour, minute, second, 0, kind) {}

    static std::optional<DateTime> FromTicks(std::int64_t ticks,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        return DateTime(Unchecked{}, value.ticks_, kind);
    }

    static DateTime Now();     // local
    static DateTime UtcNow();  // universal
    static DateTime Today();   // local, at 00:00

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // ArgumentError outside 1..9999 / 1..12

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    engine::DayOfWeek DayOfWeek() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const {
        return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000);
    }
    DateTime Date() const;  // same kind, at 00:00
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(std::int64_t ticks) const;
    // The double overloads round to the nearest millisecond, half away from zero.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Calendar steps; the day is clamped to the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    friend DateTime operator+(DateTime d, TimeSpan s) { return d.Add(s); }
    friend DateTime operator-(DateTime d, TimeSpan s) { return d.AddTicks(-s.Ticks()); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    DateTime& operator+=(TimeSpan s) { return *this = *this + s; }
    DateTime& operator-=(TimeSpan s) { return *this = *this - s; }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

    // Unspecified counts as universal time for ToLocalTime and as local time for
    // ToUniversalTime. Results beyond the range clamp to MinValue/MaxValue. A local reading in
    // the hour repeated when clocks go back is taken as standard time, unless it came from
    // ToLocalTime, Now or FromBinary of the daylight instant: those remember which one it was,
    // so universal -> local -> universal always gives back the same instant.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // The 64-bit exchange form: kind in the two high bits (01 universal, 10 local), ticks in
    // the low 62. A local reading is stored as its universal time (plus 2^62 when negative)
    // and read back with the local offset in force at that instant.
    std::int64_t ToBinary() const;
    static std::optional<DateTime> FromBinary(std::int64_t data);

    // Short date and long time of the current culture ("12/26/2026 3:04:05 PM").
    std::string ToString() const;
    std::string ToString(const Culture& culture) const;
    // Invariant custom format: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff
    // tt t, 'quoted' or "quoted" literals, \x escapes; any other character is itself.
    std::string ToString(std::string_view format) const;
    // Exact counterpart of ToString(format): the whole text must match, no white space
    // allowed beyond what the format has. Kind Unspecified. Without any date field the date
    // is today's.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

private:
    struct Unchecked {};
    constexpr DateTime(Unchecked, std::int64_t ticks, DateTimeKind kind)
        : ticks_(ticks), kind_(kind) {}
    static DateTime LocalFromUtc(std::int64_t utc, std::int64_t offsetSeconds);

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    bool daylightInFold_ = false;  // local reading of the first (daylight) pass of a repeated hour
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{Unchecked{}, kMaxTicks, DateTimeKind::Unspecified};

std::ostream& operator<<(std::ostream& os, DateTime d);

}  // namespace engine
