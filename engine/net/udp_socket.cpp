/*
 * Wraps one connected UDP socket, held in fd_, where -1 means closed. Connect opens it, Send and
 * Receive fail at once without it, and Close, also run by the destructor, releases it.
 */
#include "engine/net/udp_socket.hpp"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace engine {

UdpSocket::~UdpSocket() {
    Close();
}

void UdpSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool UdpSocket::Connect(const std::string& host, std::uint16_t port, std::string* error) {
    // The old connection is given up first, so it is gone even if the new one fails.
    Close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    const std::string service = std::to_string(port);
    if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list); rc != 0) {
        if (error) *error = std::string("cannot resolve host: ") + gai_strerror(rc);
        return false;
    }
    // A host may have IPv6 and IPv4 addresses; the first that connects is kept. Connecting UDP
    // sends nothing, so success does not show that the peer is listening.
    for (addrinfo* a = list; a; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            fd_ = fd;
            break;
        }
        ::close(fd);
    }
    ::freeaddrinfo(list);
    if (fd_ < 0 && error) *error = "cannot connect: " + std::string(std::strerror(errno));
    return fd_ >= 0;
}

bool UdpSocket::Send(const std::vector<std::uint8_t>& bytes) {
    if (fd_ < 0) return false;
    return ::send(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
}

std::optional<std::vector<std::uint8_t>> UdpSocket::Receive(std::size_t maxBytes, int timeoutMs) {
    if (fd_ < 0) return std::nullopt;
    pollfd p{fd_, POLLIN, 0};
    // A time-out and a poll error look the same to the caller. A negative timeoutMs waits without
    // limit.
    if (::poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN)) return std::nullopt;
    // One byte more than wanted, so an oversized datagram is seen as one.
    std::vector<std::uint8_t> buf(maxBytes + 1);
    const ssize_t n = ::recv(fd_, buf.data(), buf.size(), 0);
    if (n < 0) return std::nullopt;
    // An empty datagram gives an empty vector, not nullopt.
    buf.resize(static_cast<std::size_t>(n));
    return buf;
}

}  // namespace engine
