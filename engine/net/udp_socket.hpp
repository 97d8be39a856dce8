#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A connected UDP datagram socket with a receive time-out. Connected, so the system delivers only
// datagrams from the peer it was connected to.
class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Resolves host (a name or an address) and connects; false with a reason on failure.
    bool Connect(const std::string& host, std::uint16_t port, std::string* error = nullptr);
    bool Send(const std::vector<std::uint8_t>& bytes);
    // One datagram of at most maxBytes, or nullopt after timeoutMs without one.
    std::optional<std::vector<std::uint8_t>> Receive(std::size_t maxBytes, int timeoutMs);
    void Close();

private:
    int fd_ = -1;
};

}  // namespace engine
