#pragma once
#include <cstdint>
#include <optional>

namespace engine {

// Wall-clock source. Ticks are 100 ns since 0001-01-01 00:00:00; the local offset comes from the
// C library's time-zone rules (TZ) unless a fake clock fixes it. Tests replace the world's clock.
class Clock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to the Unix epoch.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    virtual ~Clock() = default;

    virtual std::int64_t UtcNowTicks() const;
    // Offset of local time from UTC, in seconds, in force at a UTC instant.
    virtual std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) const;
    // Offset in force for a local wall-clock reading (the C library's choice for gaps and folds).
    virtual std::int64_t LocalOffsetAtLocal(std::int64_t localTicks) const;

    std::int64_t LocalNowTicks() const {
        std::int64_t u = UtcNowTicks();
        return u + LocalOffsetAtUtc(u) * kTicksPerSecond;
    }

    // The current world's clock (a system clock when no world exists).
    static Clock& Current();
    // Installed by the world; nullptr restores the system clock.
    static void SetCurrent(Clock* clock);
};

// A clock that stands still until told to move; optionally with a fixed local offset.
class FakeClock : public Clock {
public:
    explicit FakeClock(std::int64_t utcTicks = kUnixEpochTicks + 1'700'000'000LL * kTicksPerSecond)
        : utc_(utcTicks) {}

    std::int64_t UtcNowTicks() const override { return utc_; }
    std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) const override;
    std::int64_t LocalOffsetAtLocal(std::int64_t localTicks) const override;

    void SetUtcTicks(std::int64_t t) { utc_ = t; }
    void AdvanceSeconds(double s) { utc_ += static_cast<std::int64_t>(s * kTicksPerSecond); }
    // nullopt: use the C library's zone rules.
    void SetFixedOffsetSeconds(std::optional<std::int64_t> off) { fixedOffset_ = off; }

private:
    std::int64_t utc_;
    std::optional<std::int64_t> fixedOffset_;
};

}  // namespace engine
