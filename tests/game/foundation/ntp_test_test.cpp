/*
 * Checks the network time query against a fake UDP server on the loopback, so no outside host is
 * needed. Answer builds a reply packet, FakeTimeServer sends it from its own thread and keeps the
 * request it received, and the tests compare the query's result with the packet or with the
 * world's fake clock. One last test covers the byte swap by itself.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "engine/testing/test_world.hpp"
#include "foundation/ntp_test.hpp"

namespace {

// A one-shot time server on the loopback: answers the first request with `reply`.
class FakeTimeServer {
public:
    // The port is left at 0, so the system picks a free one and getsockname reads it back. Binding
    // happens before the thread starts, so a request sent early waits in the socket.
    explicit FakeTimeServer(std::vector<std::uint8_t> reply, bool answer = true) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            ADD_FAILURE() << "the fake time server cannot bind a loopback port";
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this, reply = std::move(reply), answer] {
            std::uint8_t buf[64];
            sockaddr_in from{};
            socklen_t flen = sizeof from;
            // Gives up after two seconds without a request; otherwise the join in the destructor
            // could block forever.
            timeval tv{2, 0};
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            const ssize_t n =
                ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &flen);
            // Stored before the reply goes out, so it is filled by the time a query has its
            // answer.
            request_ =
                n > 0 ? std::vector<std::uint8_t>(buf, buf + n) : std::vector<std::uint8_t>{};
            if (n > 0 && answer)
                ::sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from),
                         flen);
        });
    }
    // The thread still uses the socket, so it has to end before the close.
    ~FakeTimeServer() {
        thread_.join();
        ::close(fd_);
    }
    std::uint16_t port() const { return port_; }
    const std::vector<std::uint8_t>& request() const { return request_; }

private:
    int fd_;
    std::uint16_t port_ = 0;
    std::thread thread_;
    std::vector<std::uint8_t> request_;
};

// Writes the transmit timestamp, high byte first, at bytes 40 to 47: whole seconds since 1900,
// then a fraction in units of 1/2^32 second, so 0x80000000 is 500 ms. The loop bounds keep a
// shorter packet in range; at size 40 neither loop writes.
std::vector<std::uint8_t> Answer(std::uint32_t seconds, std::uint32_t fraction,
                                 std::size_t size = 48) {
    std::vector<std::uint8_t> p(size, 0);
    p[0] = 0x1C;  // version 3, server mode
    for (int i = 0; i < 4 && 40 + i < static_cast<int>(size); ++i)
        p[static_cast<std::size_t>(40 + i)] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
    for (int i = 0; i < 4 && 44 + i < static_cast<int>(size); ++i)
        p[static_cast<std::size_t>(44 + i)] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
    return p;
}

TEST(NTPTest, AValidAnswerGivesTheServersTime) {
    engine::TestWorld tw;
    // 2024-01-01 00:00:00.5 UTC.
    FakeTimeServer server(Answer(3'913'056'000u, 0x80000000u));
    NTPTest::Result r = NTPTest::Query("127.0.0.1", server.port(), 2000);
    ASSERT_TRUE(r.fromServer);
    // Converted back to UTC so the expected fields do not depend on the machine's time zone.
    engine::DateTime utc = r.time.ToUniversalTime();
    EXPECT_EQ(utc.Year(), 2024);
    EXPECT_EQ(utc.Month(), 1);
    EXPECT_EQ(utc.Day(), 1);
    EXPECT_EQ(utc.Hour(), 0);
    EXPECT_EQ(utc.Millisecond(), 500);
    ASSERT_EQ(server.request().size(), 48u);
    // 0x1B is binary 00 011 011: version 3, mode 3 (client).
    EXPECT_EQ(server.request()[0], 0x1B);
}

TEST(NTPTest, AnyOtherAnswerOrNoneIsTheLocalClockAndSaysSo) {
    engine::TestWorld tw;
    {
        FakeTimeServer shortAnswer(Answer(3'913'056'000u, 0, 40));
        EXPECT_FALSE(NTPTest::Query("127.0.0.1", shortAnswer.port(), 2000).fromServer);
    }
    {
        auto clientMode = Answer(3'913'056'000u, 0);
        // Full length, but the low three bits now say client (3) instead of server (4), so only
        // the mode can cause the refusal.
        clientMode[0] = 0x1B;
        FakeTimeServer wrongMode(clientMode);
        EXPECT_FALSE(NTPTest::Query("127.0.0.1", wrongMode.port(), 2000).fromServer);
    }
    {
        FakeTimeServer silent({}, false);
        NTPTest::Result r = NTPTest::Query("127.0.0.1", silent.port(), 100);
        EXPECT_FALSE(r.fromServer);
        EXPECT_EQ(r.time, engine::DateTime::Now());  // the (fake) local clock
    }
    // No host set: no query at all.
    EXPECT_EQ(NTPTest::now(), engine::DateTime::Now());
    EXPECT_FALSE(NTPTest::lastFromServer());
}

TEST(NTPTest, SwapEndiannessReversesTheLow32Bits) {
    EXPECT_EQ(NTPTest::SwapEndianness(0x11223344u), 0x44332211u);
    // The upper 32 bits are dropped, not swapped into the result.
    EXPECT_EQ(NTPTest::SwapEndianness(0xFFFFFFFF11223344ull), 0x44332211u);
}

}  // namespace
