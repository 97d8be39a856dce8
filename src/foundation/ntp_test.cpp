/*
 * Asks a time server for the time over UDP in one request and one answer, and falls back to the
 * local clock whenever a step fails. The call without arguments reads the host from the settings,
 * runs the query and remembers whether the server answered.
 */
#include "foundation/ntp_test.hpp"

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/net/udp_socket.hpp"

namespace {
// 1900-01-01 00:00:00 UTC in ticks.
constexpr std::int64_t kNtpEpochTicks = 599'266'080'000'000'000;
constexpr std::size_t kPacketSize = 48;
}  // namespace

// The cast drops the high 32 bits first; 0x11223344 becomes 0x44332211.
std::uint32_t NTPTest::SwapEndianness(std::uint64_t x) {
    const auto v = static_cast<std::uint32_t>(x);
    return ((v & 0x000000FFu) << 24) | ((v & 0x0000FF00u) << 8) | ((v & 0x00FF0000u) >> 8) |
           ((v & 0xFF000000u) >> 24);
}

NTPTest::Result NTPTest::Query(const std::string& host, std::uint16_t port, int timeoutMs) {
    // Taken on entry, so a failure after waiting returns the time from before the wait.
    Result local{engine::DateTime::Now(), false};
    if (host.empty()) return local;
    engine::UdpSocket socket;
    std::string error;
    if (!socket.Connect(host, port, &error)) {
        engine::Log::Warning("NTPTest: " + error);
        return local;
    }
    std::vector<std::uint8_t> request(kPacketSize, 0);
    request[0] = 0x1B;  // version 3, client mode
    if (!socket.Send(request)) return local;
    auto answer = socket.Receive(kPacketSize, timeoutMs);
    // Only a whole 48-byte answer in server mode counts; anything else is no answer.
    if (!answer || answer->size() != kPacketSize || ((*answer)[0] & 0x07) != 4) return local;
    // Reads four bytes with the highest first, whatever the machine's own byte order.
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | (*answer)[at + i];
        return v;
    };
    // Bytes 40 to 47 hold the server's send time as seconds since 1900 and a fraction in units of
    // 1/2^32 second. Both are widened to 64 bits so that multiplying by 1000 cannot overflow; a
    // fraction of 0x80000000 gives 500 ms.
    const std::uint64_t seconds = be32(40);
    const std::uint64_t fraction = be32(44);
    const std::int64_t ms =
        static_cast<std::int64_t>(seconds * 1000 + fraction * 1000 / 0x100000000ull);
    // A tick is 100 ns, so a millisecond is 10,000 ticks.
    const std::int64_t ticks = kNtpEpochTicks + ms * 10'000;
    auto utc = engine::DateTime::FromTicks(ticks, engine::DateTimeKind::Utc);
    if (!utc) return local;
    return Result{utc->ToLocalTime(), true};
}

engine::DateTime NTPTest::now() {
    Result r = Query(engine::Prefs::GetString(kHostSetting, ""));
    lastFromServer_ = r.fromServer;
    return r.time;
}
