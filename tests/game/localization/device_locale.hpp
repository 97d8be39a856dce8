#pragma once
#include "support/scoped_env.hpp"

// Makes the device report a locale (the environment the engine reads it from) for one test.
class DeviceLocale {
public:
    explicit DeviceLocale(const char* posix) : lcAll_("LC_ALL", posix) {}

private:
    test::ScopedEnv lcAll_;
};
