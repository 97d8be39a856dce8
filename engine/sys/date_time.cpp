/*
 * Does calendar, time-zone and text work on one number, the count of 100-ns ticks since
 * 0001-01-01. Civil splits that count into year, month and day, and DateToTicks goes back.
 * Conversions between local and universal time ask Clock::Current() for offsets; OffsetsForLocal
 * finds both offsets a reading in a repeated hour can have, and daylightInFold_ records which one
 * applies. The Unchecked constructor skips the range test, so its callers first check, clamp or
 * otherwise keep the ticks within 0..kMaxTicks. ToString(format) and ParseExact both run on
 * WalkFormat, so they split a pattern into fields and literals in the same way.
 */
#include "engine/sys/date_time.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>

#include "engine/sys/clock.hpp"
#include "engine/sys/culture.hpp"
#include "engine/sys/errors.hpp"

namespace engine {

namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
// 2^62 is above kMaxTicks, so a tick count fits in the low 62 bits and leaves the two high bits of
// the binary form for the kind.
constexpr std::int64_t kTicksCeiling = std::int64_t(1) << 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t(1) << 62) - 1;
constexpr std::uint64_t kLocalMask = std::uint64_t(1) << 63;

// Entry m - 1 is the number of days before month m. The 13th entry, the length of the year, lets
// t[m] - t[m - 1] work for December and stops the month search in Civil.
constexpr std::array<int, 13> kDaysToMonth365 = {0,   31,  59,  90,  120, 151, 181,
                                                 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0,   31,  60,  91,  121, 152, 182,
                                                 213, 244, 274, 305, 335, 366};

// Indexed by month - 1. The three-letter forms are cut from the front of these names, so they need
// no table of their own.
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
// Must stay in the order of engine::DayOfWeek: ToString indexes it by the enum value, and
// ParseExact compares the index it finds with that value.
constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

// Century years are leap years only when 400 divides them: 2000 is one, 1900 is not.
bool Leap(int y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// Days from 0001-01-01 to the start of the year.
std::int64_t DaysToYear(int y) {
    const std::int64_t p = y - 1;
    // One leap day for every fourth year, less the centuries, plus every fourth century. For y =
    // 2001, p is 2000 and the sum is 730000 + 500 - 20 + 5 = 730485.
    return p * 365 + p / 4 - p / 100 + p / 400;
}

// The month is range-checked before it is used as a table index. The last day comes from the
// difference of two entries: February of a leap year gives 60 - 31 = 29.
bool ValidDate(int y, int m, int d) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    const auto& t = Leap(y) ? kDaysToMonth366 : kDaysToMonth365;
    return d <= t[m] - t[m - 1];
}

// Does no checking of its own: the month must be 1..12 or the table is read out of bounds. Callers
// validate the parts or derive them from a valid date first.
std::int64_t DateToTicks(int y, int m, int d) {
    const auto& t = Leap(y) ? kDaysToMonth366 : kDaysToMonth365;
    return (DaysToYear(y) + t[m - 1] + d - 1) * kTicksPerDay;
}

struct Ymd {
    int year, month, day, dayOfYear;
};

// Peels off whole cycles of 400, 100, 4 and 1 years, whose lengths are 146097, 36524, 1461 and 365
// days. What is left in n is the zero-based day of the year.
Ymd Civil(std::int64_t ticks) {
    std::int64_t n = ticks / kTicksPerDay;
    const std::int64_t y400 = n / 146097;
    n -= y400 * 146097;
    std::int64_t y100 = n / 36524;
    // The last day of a 400-year cycle is the extra leap day, where the division gives 4. For
    // 2000-12-31, n is 146096 and 146096 / 36524 = 4; without the cap the date would land in the
    // next year.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    const std::int64_t y4 = n / 1461;
    n -= y4 * 1461;
    std::int64_t y1 = n / 365;
    // The same cap for December 31 of a leap year, where n is 1460 and 1460 / 365 = 4.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    Ymd r{};
    r.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    r.dayOfYear = static_cast<int>(n) + 1;
    const auto& t = Leap(r.year) ? kDaysToMonth366 : kDaysToMonth365;
    // Dividing by 32 gives a first guess that is never past the right month, because no month is
    // longer than 31 days. The loop then moves up: February 1 has n = 31, guess 1, and 31 >= t[1]
    // makes it 2.
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= t[m]) ++m;
    r.month = m;
    r.day = static_cast<int>(n - t[m - 1]) + 1;
    return r;
}

// Pins ticks to the valid range, so a time-zone shift near year 1 or year 9999 stops at the limit
// instead of throwing.
std::int64_t Clamp(std::int64_t t) {
    return t < 0 ? 0 : (t > DateTime::kMaxTicks ? DateTime::kMaxTicks : t);
}

constexpr std::int64_t kTps = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kProbe = 12 * TimeSpan::kTicksPerHour;  // wider than any clock change

// The offsets (seconds) a local reading can have: the smallest and the largest valid one.
// They differ only inside a repeated hour; inside a skipped hour neither candidate is valid
// and the C library's choice is kept.
struct LocalOffsets {
    std::int64_t standard, daylight;
};

// `known` is an offset already known to be valid for the reading, if any.
LocalOffsets OffsetsForLocal(std::int64_t local, std::optional<std::int64_t> known = {}) {
    const Clock& c = Clock::Current();
    const std::int64_t o = known ? *known : c.LocalOffsetAtLocal(local);
    // The universal instant this offset implies; the probes on both sides of it find the offsets
    // in force before and after a nearby clock change.
    const std::int64_t u = local - o * kTps;
    const std::int64_t before = c.LocalOffsetAtUtc(Clamp(u - kProbe));
    const std::int64_t after = c.LocalOffsetAtUtc(Clamp(u + kProbe));
    LocalOffsets r{o, o};
    // No change of offset around this reading, the usual case, so it has a single meaning.
    if (before == o && after == o) return r;
    for (const std::int64_t cand : {before, after}) {
        // A candidate counts only if it survives the round trip: the instant it implies must
        // itself have that offset. With clocks going from +2 h to +1 h at 01:00 universal, local
        // 02:30 passes with both: 00:30 universal has +2 h and 01:30 has +1 h.
        if (c.LocalOffsetAtUtc(Clamp(local - cand * kTps)) != cand) continue;
        // Daylight time is the larger offset, so the minimum is the standard one. In the example
        // above the result is 3600 and 7200.
        r.standard = std::min(r.standard, cand);
        r.daylight = std::max(r.daylight, cand);
    }
    return r;
}

}  // namespace

// Throws on bad ticks; FromTicks is the variant for values that may legitimately be wrong, such as
// stored data.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > kMaxTicks) throw ArgumentError("date-time ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // With each part checked by itself, the sum below cannot leave the valid range. A leap second
    // (second 60) is refused.
    if (!ValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        throw ArgumentError("invalid date-time parts");
    }
    ticks_ = DateToTicks(year, month, day) + hour * TimeSpan::kTicksPerHour +
             minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
             millisecond * TimeSpan::kTicksPerMillisecond;
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return DateTime(Unchecked{}, ticks, kind);
}

// Goes through ToLocalTime rather than asking for a local clock, so a reading inside a repeated
// hour remembers which pass it belongs to.
DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    return DateTime(Unchecked{}, Clamp(Clock::Current().UtcNowTicks()), DateTimeKind::Utc);
}

DateTime DateTime::Today() {
    return Now().Date();
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw ArgumentError("year out of range");
    return Leap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) throw ArgumentError("invalid month");
    const auto& t = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    return t[month] - t[month - 1];
}

// Year, Month, Day and DayOfYear each run the whole split again. Code here that needs several
// parts calls Civil once and keeps the result.
int DateTime::Year() const {
    return Civil(ticks_).year;
}
int DateTime::Month() const {
    return Civil(ticks_).month;
}
int DateTime::Day() const {
    return Civil(ticks_).day;
}
int DateTime::DayOfYear() const {
    return Civil(ticks_).dayOfYear;
}

// Depends on Sunday being 0 in the enum: day 0 gives (0 + 1) % 7 = 1, Monday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    // The new value starts with daylightInFold_ false, so a midnight that falls in a repeated hour
    // reads as standard time.
    return DateTime(Unchecked{}, ticks_ - ticks_ % kTicksPerDay, kind_);
}

namespace {
// Offset (ticks) of a local reading; the flag picks the daylight pass of a repeated hour.
std::int64_t LocalOffsetTicks(std::int64_t local, bool daylightInFold) {
    const LocalOffsets o = OffsetsForLocal(local);
    // Outside a repeated hour both offsets are equal and the flag makes no difference.
    return (daylightInFold ? o.daylight : o.standard) * kTps;
}
}  // namespace

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t r;
    // The overflow test comes first because a large span could wrap around to a value that looks
    // valid. The result keeps the kind but not daylightInFold_.
    if (__builtin_add_overflow(ticks_, ticks, &r) || r < 0 || r > kMaxTicks) {
        throw ArgumentError("date-time arithmetic out of range");
    }
    return DateTime(Unchecked{}, r, kind_);
}

namespace {
std::int64_t RoundedMillis(double value, double millisPerUnit) {
    if (std::isnan(value)) throw ArgumentError("date-time arithmetic with NaN");
    // Adding half a unit away from zero and then truncating in the cast rounds to nearest: -2.5 ms
    // becomes -3.0 and so -3.
    const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double kMaxMillis = 315'537'897'600'000.0;  // the whole range
    // Must run before the cast, which is undefined for a double too large for the integer. It also
    // turns away infinities, and keeps the later multiplication into ticks within 64 bits;
    // AddTicks then checks the actual date.
    if (!(millis > -kMaxMillis && millis < kMaxMillis)) {
        throw ArgumentError("date-time arithmetic out of range");
    }
    return static_cast<std::int64_t>(millis);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double v) const {
    return AddTicks(RoundedMillis(v, 1) * TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double v) const {
    return AddTicks(RoundedMillis(v, 1000) * TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double v) const {
    return AddTicks(RoundedMillis(v, 60'000) * TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddHours(double v) const {
    return AddTicks(RoundedMillis(v, 3'600'000) * TimeSpan::kTicksPerMillisecond);
}
DateTime DateTime::AddDays(double v) const {
    return AddTicks(RoundedMillis(v, 86'400'000) * TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    // Keeps the int sum below from overflowing; the span still covers every step between two valid
    // dates.
    if (months < -120000 || months > 120000) throw ArgumentError("months out of range");
    const Ymd c = Civil(ticks_);
    // Counts months from year 0 so that division and remainder split it again: January 2026 plus 1
    // is 24313, which gives year 2026 and remainder 1, February.
    const int total = c.year * 12 + (c.month - 1) + months;
    const int y = total / 12, m = total % 12 + 1;
    // A total below 12 means year 0 or earlier. This must come before DaysInMonth and DateToTicks,
    // since a negative total would give a month outside 1..12.
    if (total < 12 || y > 9999) throw ArgumentError("date-time arithmetic out of range");
    // The clamp loses the original day: January 31, 2026 plus a month is February 28, and a month
    // back from there is January 28.
    const int d = std::min(c.day, DaysInMonth(y, m));
    // The remainder carries the time of day over unchanged.
    return DateTime(Unchecked{}, DateToTicks(y, m, d) + ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Matches the limit in AddMonths, as 10000 * 12 = 120000. February 29 plus one year becomes
    // February 28 through the clamp there.
    if (years < -10000 || years > 10000) throw ArgumentError("years out of range");
    return AddMonths(years * 12);
}

DateTime DateTime::LocalFromUtc(std::int64_t utc, std::int64_t offsetSeconds) {
    DateTime r(Unchecked{}, Clamp(utc + offsetSeconds * kTps), DateTimeKind::Local);
    // Passing the offset that was just applied spares a lookup by local time, which could not tell
    // the two passes of a repeated hour apart.
    const LocalOffsets o = OffsetsForLocal(r.ticks_, offsetSeconds);
    // Set only when the reading is ambiguous and came from the larger offset. Local 02:30 made
    // from 00:30 universal at +2 h sets it; the same reading made from 01:30 at +1 h does not.
    r.daylightInFold_ = o.standard != o.daylight && offsetSeconds == o.daylight;
    return r;
}

DateTime DateTime::ToLocalTime() const {
    // Returned as it is, so the remembered pass of a repeated hour is kept too.
    if (kind_ == DateTimeKind::Local) return *this;
    return LocalFromUtc(ticks_, Clock::Current().LocalOffsetAtUtc(ticks_));
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // Subtracts the offset of the pass recorded in daylightInFold_, which is what makes the round
    // trip through local time exact.
    return DateTime(Unchecked{}, Clamp(ticks_ - LocalOffsetTicks(ticks_, daylightInFold_)),
                    DateTimeKind::Utc);
}

std::int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        std::int64_t stored = ticks_ - LocalOffsetTicks(ticks_, daylightInFold_);
        // A local time in the first hours of year 1 east of Greenwich has a negative universal
        // time. Adding 2^62 keeps the two high bits clear for the kind; FromBinary undoes it.
        if (stored < 0) stored += kTicksCeiling;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | kLocalMask);
    }
    // The kind is 0 or 1 here, so shifting it by 62 leaves the top bit, the mark of a local value,
    // clear.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) |
                                     (static_cast<std::uint64_t>(kind_) << 62));
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data) {
    const auto bits = static_cast<std::uint64_t>(data);
    if (bits & kLocalMask) {
        std::int64_t utc = static_cast<std::int64_t>(bits & kTicksMask);
        // Universal times before year 1 were stored wrapped into the top of the range.
        if (utc > kTicksCeiling - kTicksPerDay) utc -= kTicksCeiling;
        const std::int64_t off = Clock::Current().LocalOffsetAtUtc(Clamp(utc));
        std::int64_t local = utc + off * kTps;
        if (local < 0) local += kTicksPerDay;  // as other readers of the form do
        // The stored bits can hold more than the calendar does, so the range is tested before
        // LocalFromUtc, which would clamp silently.
        if (local < 0 || local > kMaxTicks) return std::nullopt;
        // Works back from local instead of passing utc, because local may have been moved by a day
        // above.
        return LocalFromUtc(local - off * kTps, off);
    }
    // The top bit is clear on this path, so the shift yields 0 or 1. FromTicks refuses tick counts
    // above kMaxTicks.
    return FromTicks(static_cast<std::int64_t>(bits & kTicksMask),
                     (bits >> 62) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToString() const {
    return Culture::Current().FormatDateTime(*this);
}
std::string DateTime::ToString(const Culture& culture) const {
    return culture.FormatDateTime(*this);
}

// Prints all seven fraction digits in the invariant format, so the output shows the exact ticks
// and does not change with the current culture.
std::ostream& operator<<(std::ostream& os, DateTime d) {
    return os << d.ToString("yyyy-MM-dd HH:mm:ss.fffffff")
              << (d.Kind() == DateTimeKind::Utc     ? "Z"
                  : d.Kind() == DateTimeKind::Local ? " local"
                                                    : "");
}

// ---- invariant custom formats ----

namespace {

// Walks a custom format: calls field(letter, count) for pattern letters and literal(text)
// for everything else.
template <typename Field, typename Literal>
bool WalkFormat(std::string_view f, Field&& field, Literal&& literal) {
    for (std::size_t i = 0; i < f.size();) {
        const char c = f[i];
        switch (c) {
            case 'y':
            case 'M':
            case 'd':
            case 'H':
            case 'h':
            case 'm':
            case 's':
            case 'f':
            case 't': {
                std::size_t j = i;
                while (j < f.size() && f[j] == c) ++j;
                // A run of one letter is a single field: "yyyyMMdd" calls field('y', 4),
                // field('M', 2) and field('d', 2). A false from either callback ends the walk at
                // once.
                if (!field(c, static_cast<int>(j - i))) return false;
                i = j;
                break;
            }
            case '\'':
            case '"': {
                // The quote must be closed by the same character, so the other kind can stand
                // inside it. An unclosed quote makes the format invalid.
                const std::size_t end = f.find(c, i + 1);
                if (end == std::string_view::npos) return false;
                if (!literal(f.substr(i + 1, end - i - 1))) return false;
                i = end + 1;
                break;
            }
            case '\\':
                // A backslash needs a character after it. It makes a pattern letter literal: \d
                // stands for the letter d.
                if (i + 1 >= f.size()) return false;
                if (!literal(f.substr(i + 1, 1))) return false;
                i += 2;
                break;
            default:
                if (!literal(f.substr(i, 1))) return false;
                ++i;
                break;
        }
    }
    return true;
}

// The width is a minimum: 12 with width 1 still gives "12".
void AppendPadded(std::string& out, std::int64_t v, int width) {
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
    out.append(buf, n);
}

// Handles ASCII letters alone, so matching does not depend on the C locale.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool MatchesNoCase(std::string_view text, std::size_t pos, std::string_view word) {
    // Needs pos <= text.size(), or the unsigned subtraction wraps. ParseExact keeps to this by
    // moving pos only past characters it has matched.
    if (text.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(text[pos + i]) != Lower(word[i])) return false;
    }
    return true;
}

}  // namespace

std::string DateTime::ToString(std::string_view format) const {
    const Ymd c = Civil(ticks_);
    std::string out;
    const bool ok = WalkFormat(
        format,
        [&](char letter, int n) {
            switch (letter) {
                case 'y':
                    // One or two letters print the year within its century, so 2005 is "5" for y
                    // and "05" for yy; longer runs print the full year.
                    AppendPadded(out, n <= 2 ? c.year % 100 : c.year, n == 1 ? 1 : n);
                    break;
                case 'M':
                    if (n <= 2)
                        AppendPadded(out, c.month, n);
                    else
                        out += n == 3 ? std::string_view(kMonthNames[c.month - 1]).substr(0, 3)
                                      : std::string_view(kMonthNames[c.month - 1]);
                    break;
                case 'd':
                    if (n <= 2) {
                        AppendPadded(out, c.day, n);
                    } else {
                        const std::string_view name = kDayNames[static_cast<int>(DayOfWeek())];
                        out += n == 3 ? name.substr(0, 3) : name;
                    }
                    break;
                case 'H':
                    AppendPadded(out, Hour(), std::min(n, 2));
                    break;
                case 'h':
                    // Maps 0..23 onto 12, 1..11, 12, 1..11: hour 0 gives 11 % 12 + 1 = 12, and
                    // hour 13 gives 24 % 12 + 1 = 1.
                    AppendPadded(out, (Hour() + 11) % 12 + 1, std::min(n, 2));
                    break;
                case 'm':
                    AppendPadded(out, Minute(), std::min(n, 2));
                    break;
                case 's':
                    AppendPadded(out, Second(), std::min(n, 2));
                    break;
                case 'f': {
                    if (n > 7) return false;
                    std::int64_t frac = ticks_ % TimeSpan::kTicksPerSecond;
                    // Drops digits instead of rounding, so .9999999 with one f prints 9 and never
                    // carries into the seconds.
                    for (int k = n; k < 7; ++k) frac /= 10;
                    AppendPadded(out, frac, n);
                    break;
                }
                case 't':
                    out += std::string_view(Hour() < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2);
                    break;
            }
            return true;
        },
        [&](std::string_view lit) {
            out += lit;
            return true;
        });
    if (!ok) throw ArgumentError("invalid date-time format");
    return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
    std::size_t pos = 0;
    // -1 marks a field the format did not supply, which the defaults after the walk must tell from
    // a 0 in the text. Time fields other than hour12 simply default to 0.
    int year = -1, month = -1, day = -1, hour = 0, hour12 = -1, minute = 0, second = 0;
    int pm = -1, dayOfWeek = -1;
    std::int64_t fraction = 0;

    // Reads greedily up to maxLen digits and never gives any back: with the format "Hmm", the text
    // "930" reads hour 93, finds one digit for the minutes and fails.
    auto digits = [&](int minLen, int maxLen, int& value) {
        int n = 0, v = 0;
        while (n < maxLen && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            v = v * 10 + (text[pos] - '0');
            ++pos;
            ++n;
        }
        value = v;
        return n >= minLen;
    };
    // Yields the zero-based table index, so months need 1 added while weekdays already match the
    // enum.
    auto names = [&](const char* const* table, int count, bool abbreviated, int& value) {
        for (int i = 0; i < count; ++i) {
            const std::string_view name =
                abbreviated ? std::string_view(table[i]).substr(0, 3) : std::string_view(table[i]);
            if (MatchesNoCase(text, pos, name)) {
                pos += name.size();
                value = i;
                return true;
            }
        }
        return false;
    };

    const bool ok = WalkFormat(
        format,
        [&](char letter, int n) {
            int v = 0;
            switch (letter) {
                case 'y':
                    if (n >= 3) {
                        if (!digits(n, n, v)) return false;
                        year = v;
                    } else {
                        if (!digits(n, 2, v)) return false;
                        // Two-digit years fall in 1950..2049: 49 becomes 2049 and 50 becomes 1950.
                        year = v < 50 ? 2000 + v : 1900 + v;
                    }
                    return true;
                case 'M':
                    if (n >= 3) {
                        if (!names(kMonthNames, 12, n == 3, v)) return false;
                        month = v + 1;
                        return true;
                    }
                    if (!digits(n, 2, month)) return false;
                    return true;
                case 'd':
                    // Only noted here; the weekday can be compared once the full date is known.
                    if (n >= 3) return names(kDayNames, 7, n == 3, dayOfWeek);
                    return digits(n, 2, day);
                case 'H':
                    return digits(std::min(n, 2), 2, hour);
                case 'h':
                    return digits(std::min(n, 2), 2, hour12);
                case 'm':
                    return digits(std::min(n, 2), 2, minute);
                case 's':
                    return digits(std::min(n, 2), 2, second);
                case 'f': {
                    if (n > 7) return false;
                    for (int k = 0; k < n; ++k) {
                        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return false;
                        fraction = fraction * 10 + (text[pos++] - '0');
                    }
                    // Scales the digits up to ticks: "25" read with ff becomes 2500000, a quarter
                    // of a second.
                    for (int k = n; k < 7; ++k) fraction *= 10;
                    return true;
                }
                case 't': {
                    const std::string_view am = n == 1 ? "A" : "AM", pmText = n == 1 ? "P" : "PM";
                    if (MatchesNoCase(text, pos, am))
                        pm = 0, pos += am.size();
                    else if (MatchesNoCase(text, pos, pmText))
                        pm = 1, pos += pmText.size();
                    else
                        return false;
                    return true;
                }
            }
            return false;
        },
        [&](std::string_view lit) {
            // Unlike names and AM/PM marks, literals must match in case as well.
            if (text.substr(pos, lit.size()) != lit) return false;
            pos += lit.size();
            return true;
        });
    // Text left over after the format ends is a mismatch too.
    if (!ok || pos != text.size()) return std::nullopt;

    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return std::nullopt;
        // The remainder turns 12 into 0, so 12 AM is hour 0 and 12 PM is 12. Without an AM/PM mark
        // the reading counts as morning, and an hour read by H is replaced.
        hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    } else if (pm >= 0 && ((pm == 1) != (hour >= 12))) {
        return std::nullopt;  // "13:00 AM"
    }
    // Today's date applies only when year, month and day are all absent; one of them is enough to
    // use the defaults of 1 below, so "yyyy" alone gives January 1.
    if (year < 0 && month < 0 && day < 0) {
        const Ymd t = Civil(Now().ticks_);
        year = t.year, month = t.month, day = t.day;
    }
    if (year < 0) year = 1;
    if (month < 0) month = 1;
    if (day < 0) day = 1;
    // The digit reader accepts values such as hour 99, month 0 or February 30, so the ranges are
    // enforced here, before the unchecked construction.
    if (!ValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    DateTime r(Unchecked{},
               DateToTicks(year, month, day) + hour * TimeSpan::kTicksPerHour +
                   minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
                   fraction,
               DateTimeKind::Unspecified);
    // A weekday in the text selects nothing; it must agree with the date, or the whole text is
    // refused.
    if (dayOfWeek >= 0 && static_cast<int>(r.DayOfWeek()) != dayOfWeek) return std::nullopt;
    return r;
}

}  // namespace engine
