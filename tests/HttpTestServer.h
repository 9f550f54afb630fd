// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"

namespace orvanta::test {

// An HTTP server of the tests on the loopback server: answers one request
// per connection with the next status of its list and keeps what it was
// sent. Status 0 plays a connection lost before any answer. Just enough
// HTTP for a client under test; the client is the real one.
class HttpTestServer {
  public:
    struct Request {
        std::string head;  // request line and headers
        std::string body;
        std::string Target() const { return head.substr(0, head.find("\r\n")); }
    };

    explicit HttpTestServer(std::vector<int> statuses, std::string answer = {})
        : thread_([this, statuses = std::move(statuses), answer = std::move(answer)] {
              for (const int status : statuses) {
                  const int fd = server_.Accept();
                  if (fd < 0) {
                      return;
                  }
                  Serve(fd, status, answer);
              }
          }) {}
    ~HttpTestServer() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    std::string Url(const std::string& path) const { return "http://" + server_.Address() + path; }

    // Waits until every status was used (or no client came for a while).
    std::vector<Request> Requests() {
        if (thread_.joinable()) {
            thread_.join();
        }
        return requests_;
    }

  private:
    void Serve(int fd, int status, const std::string& answer) {
        Request request;
        if (!ReadRequest(fd, request)) {
            ::close(fd);
            return;
        }
        requests_.push_back(request);
        if (status == 0) {
            LoopbackServer::Reset(fd);
            return;
        }
        const std::string reply = "HTTP/1.1 " + std::to_string(status) +
                                  " Test\r\nContent-Length: " + std::to_string(answer.size()) +
                                  "\r\nConnection: close\r\n\r\n" + answer;
        LoopbackServer::Send(fd,
                             {reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size()});
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    static bool ReadRequest(int fd, Request& request) {
        std::string got;
        std::size_t headEnd;
        while ((headEnd = got.find("\r\n\r\n")) == std::string::npos) {
            if (!ReadMore(fd, got)) {
                return false;
            }
        }
        request.head = got.substr(0, headEnd);
        const std::size_t length = ContentLength(request.head);
        while (got.size() < headEnd + 4 + length) {
            if (!ReadMore(fd, got)) {
                return false;
            }
        }
        request.body = got.substr(headEnd + 4, length);
        return true;
    }

    static bool ReadMore(int fd, std::string& got) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 10000) <= 0) {
            return false;
        }
        char buffer[65536];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        got.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    static std::size_t ContentLength(const std::string& head) {
        for (std::size_t at = head.find("\r\n"); at != std::string::npos;
             at = head.find("\r\n", at + 2)) {
            const std::string line = head.substr(at + 2, head.find("\r\n", at + 2) - at - 2);
            const auto colon = line.find(':');
            std::string name = line.substr(0, colon);
            for (auto& c : name) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            if (name == "content-length") {
                return std::strtoul(line.c_str() + colon + 1, nullptr, 10);
            }
        }
        return 0;
    }

    // Declared in this order so the listener exists before the thread uses it.
    std::vector<Request> requests_;
    LoopbackServer server_;
    std::thread thread_;
};

}  // namespace orvanta::test
