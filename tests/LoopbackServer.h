// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace orvanta::test {

// A TNC stand-in on 127.0.0.1, on a port the system picks: the test's
// script runs in a thread of its own and decides when to listen, accept,
// send, reset or go away, so each fault of a real modem can be played.
class LoopbackServer {
  public:
    LoopbackServer() { Listen(); }
    ~LoopbackServer() {
        if (thread_.joinable()) {
            thread_.join();
        }
        CloseListener();
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    int Port() const { return port_; }

    void Run(std::function<void(LoopbackServer&)> script) {
        thread_ = std::thread([this, script = std::move(script)] { script(*this); });
    }

    // Listens on the same port again (a restarted modem), or first picks one.
    void Listen() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    // Nobody listens: connections are refused.
    void CloseListener() {
        if (listener_ >= 0) {
            ::close(listener_);
            listener_ = -1;
        }
    }

    // The next connection, or -1 after `timeout`.
    int Accept(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        pollfd ready{listener_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) {
            return -1;
        }
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return fd;
    }

    static void Send(int fd, std::span<const std::uint8_t> bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            bytes = bytes.subspan(static_cast<std::size_t>(n));
        }
    }
    // Up to `count` bytes the client sent, waiting at most `timeout`.
    static std::vector<std::uint8_t> Receive(
        int fd, std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::vector<std::uint8_t> got;
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (got.size() < count && std::chrono::steady_clock::now() < until) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0) {
                continue;
            }
            std::uint8_t buffer[256];
            const ssize_t n = ::recv(fd, buffer, std::min(sizeof buffer, count - got.size()), 0);
            if (n <= 0) {
                break;
            }
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }
    // Ends the connection with a reset instead of an orderly close.
    static void Reset(int fd) {
        const linger abort{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(fd);
    }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace orvanta::test
