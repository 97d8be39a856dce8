#pragma once
#include <cstdint>
#include <string>

#include "engine/sys/date_time.hpp"

// Asks a time server for the time (a tool; nothing in the game calls it). The server's host is
// the setting "NTPServerHost" (empty: no server is asked).
class NTPTest {
public:
    struct Result {
        engine::DateTime time;  // local time
        bool fromServer =
            false;  // false: the server gave no valid answer and this is the local clock
    };

    // The server's time, else the local clock now (see lastFromServer()).
    static engine::DateTime now();
    static Result Query(const std::string& host, std::uint16_t port = 123, int timeoutMs = 3000);
    static bool lastFromServer() { return lastFromServer_; }
    // The low 32 bits of x with their bytes reversed.
    static std::uint32_t SwapEndianness(std::uint64_t x);

    static constexpr const char* kHostSetting = "NTPServerHost";

private:
    static inline bool lastFromServer_ = false;
};
