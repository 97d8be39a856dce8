#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace test {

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

}  // namespace test
