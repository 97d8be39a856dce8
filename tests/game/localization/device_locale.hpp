#pragma once
#include <cstdlib>
#include <optional>
#include <string>

// Makes the device report a locale (the environment the engine reads it from) for one test.
class DeviceLocale {
public:
    explicit DeviceLocale(const char* posix) {
        for (const char* var : kVars) {
            const char* old = std::getenv(var);
            saved_[Index(var)] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv("LC_ALL", posix, 1);
    }
    ~DeviceLocale() {
        for (const char* var : kVars) {
            const auto& old = saved_[Index(var)];
            if (old)
                setenv(var, old->c_str(), 1);
            else
                unsetenv(var);
        }
    }
    DeviceLocale(const DeviceLocale&) = delete;
    DeviceLocale& operator=(const DeviceLocale&) = delete;

private:
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    static int Index(const char* var) {
        for (int i = 0; i < 3; ++i)
            if (std::string(kVars[i]) == var) return i;
        return 0;
    }
    std::optional<std::string> saved_[3];
};
