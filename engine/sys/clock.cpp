/*
 * Supplies the time in 100 ns ticks and the local zone's offset in seconds, for an instant given
 * in UTC or as a local reading. Clock asks the system; FakeClock answers with fixedOffset_ when it
 * is set and falls back to the same system functions otherwise.
 */
#include "engine/sys/clock.hpp"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
constexpr std::int64_t kTps = Clock::kTicksPerSecond;

// Plain division rounds towards zero; this rounds down, so times before 1970 land in the right
// second: -1 / 10 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t SystemOffsetAtUtc(std::int64_t utcTicks) {
    std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - Clock::kUnixEpochTicks, kTps));
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

std::int64_t SystemOffsetAtLocal(std::int64_t localTicks) {
    std::int64_t secs = FloorDiv(localTicks - Clock::kUnixEpochTicks, kTps);
    // Treat the local reading as if it were UTC, then ask mktime which offset applies to it.
    std::time_t asUtc = static_cast<std::time_t>(secs);
    std::tm tm{};
    if (!gmtime_r(&asUtc, &tm)) return 0;
    // Lets mktime decide whether daylight saving applies.
    tm.tm_isdst = -1;
    std::time_t real = mktime(&tm);
    if (real == static_cast<std::time_t>(-1)) return SystemOffsetAtUtc(localTicks);
    // For a reading of 12:00 at UTC+2, `real` is 10:00 UTC, so the result is 7200.
    return static_cast<std::int64_t>(secs) - static_cast<std::int64_t>(real);
}
}  // namespace

namespace {
// Not owned: a clock set here must outlive its use. Null selects the system clock.
Clock* gCurrent = nullptr;
}

Clock& Clock::Current() {
    static Clock system;
    return gCurrent ? *gCurrent : system;
}

void Clock::SetCurrent(Clock* clock) {
    gCurrent = clock;
}

std::int64_t Clock::UtcNowTicks() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks +
           std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

std::int64_t Clock::LocalOffsetAtUtc(std::int64_t utcTicks) const {
    return SystemOffsetAtUtc(utcTicks);
}

std::int64_t Clock::LocalOffsetAtLocal(std::int64_t localTicks) const {
    return SystemOffsetAtLocal(localTicks);
}

std::int64_t FakeClock::LocalOffsetAtUtc(std::int64_t utcTicks) const {
    return fixedOffset_ ? *fixedOffset_ : SystemOffsetAtUtc(utcTicks);
}

std::int64_t FakeClock::LocalOffsetAtLocal(std::int64_t localTicks) const {
    return fixedOffset_ ? *fixedOffset_ : SystemOffsetAtLocal(localTicks);
}

}  // namespace engine
