#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/sys/culture.hpp"

namespace engine::test {

// Sets an environment variable (nullptr: unsets it) for the scope; TZ changes reach the C
// library at once.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const char* value) {
        if (value)
            setenv(name_.c_str(), value, 1);
        else
            unsetenv(name_.c_str());
        if (name_ == "TZ") tzset();
    }
    std::string name_;
    std::optional<std::string> old_;
};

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
