#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/sys/clock.hpp"
#include "engine/sys/culture.hpp"
#include "support/scoped_env.hpp"

namespace engine::test {

using ::test::ScopedEnv;

// Makes a fake clock the current one for the scope.
class ScopedClock {
public:
    explicit ScopedClock(std::int64_t utcTicks = FakeClock().UtcNowTicks()) : clock_(utcTicks) {
        Clock::SetCurrent(&clock_);
    }
    ~ScopedClock() { Clock::SetCurrent(nullptr); }
    FakeClock& operator*() { return clock_; }
    FakeClock* operator->() { return &clock_; }

private:
    FakeClock clock_;
};

// Sets the current culture for the scope.
class ScopedCulture {
public:
    explicit ScopedCulture(const char* name) { ok_ = Culture::SetCurrent(name); }
    ~ScopedCulture() { Culture::ResetCurrent(); }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

}  // namespace engine::test
