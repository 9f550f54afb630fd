// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory of orvanta-decode posting 200,000 beacons to a time series
// database: once to a loopback server that takes every batch (204 No
// Content), once to an address where nobody listens, so every line waits
// until the run gives up. Memory must not grow with the input either way;
// each peak is printed against the aim with its margin.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ChildPeak.h"
#include "SampleLogGenerator.h"

namespace {

using orvanta::bench::ChildPeak;
using orvanta::bench::Peak;
using orvanta::bench::PrintPeak;

constexpr int kBeacons = 200000;
constexpr double kPeakAimMiB = 32;

// Accepts connections and answers every request 204, keeping the
// connection; the bodies are read and thrown away.
class AcceptingServer {
  public:
    AcceptingServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~AcceptingServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    int Port() const { return port_; }
    long long Lines() const { return lines_; }

  private:
    void Serve() {
        std::vector<int> clients;
        while (!stop_) {
            std::vector<pollfd> ready{{listener_, POLLIN, 0}};
            for (const int fd : clients) {
                ready.push_back({fd, POLLIN, 0});
            }
            if (::poll(ready.data(), ready.size(), 100) <= 0) {
                continue;
            }
            if (ready[0].revents != 0) {
                clients.push_back(::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC));
                buffers_.emplace_back();
            }
            for (std::size_t i = 1; i < ready.size(); ++i) {
                if (ready[i].revents != 0 && !Read(clients[i - 1], buffers_[i - 1])) {
                    ::close(clients[i - 1]);
                    clients[i - 1] = -1;
                }
            }
            for (std::size_t i = clients.size(); i-- > 0;) {
                if (clients[i] < 0) {
                    clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
                    buffers_.erase(buffers_.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
        }
        for (const int fd : clients) {
            ::close(fd);
        }
    }

    // What a client sent: whole requests are answered, and their bodies'
    // lines counted; false when the client went away.
    bool Read(int fd, std::string& got) {
        char block[65536];
        const ssize_t n = ::recv(fd, block, sizeof block, 0);
        if (n <= 0) {
            return false;
        }
        got.append(block, static_cast<std::size_t>(n));
        while (true) {
            const std::size_t headEnd = got.find("\r\n\r\n");
            if (headEnd == std::string::npos) {
                return true;
            }
            const std::size_t at = got.find("Content-Length: ");
            const std::size_t length = at < headEnd ? std::stoul(got.substr(at + 16)) : 0;
            if (got.size() < headEnd + 4 + length) {
                return true;
            }
            for (std::size_t i = headEnd + 4; i < headEnd + 4 + length; ++i) {
                lines_ += got[i] == '\n' ? 1 : 0;
            }
            got.erase(0, headEnd + 4 + length);
            static const char kAnswer[] = "HTTP/1.1 204 No Content\r\n\r\n";
            if (::send(fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL) < 0) {
                return false;
            }
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::atomic<long long> lines_ = 0;
    std::vector<std::string> buffers_;
    std::thread thread_;
};

// A loopback port that nobody listens on.
int ClosedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// The real command posting the log, with its own folders (no conf.ini of
// the user's, and lines set aside in `folder`).
Peak PeakMemory(const std::string& log, int port, const std::filesystem::path& folder) {
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/write?db=bench";
    const char* argv[] = {ORVANTA_DECODE_PATH, "--influx-url", url.c_str(), log.c_str(), nullptr};
    return ChildPeak(argv, [&] {
        ::setenv("HOME", folder.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        ::setenv("TMPDIR", folder.c_str(), 1);
        ::unsetenv("INFLUX_TOKEN");
        const int quiet = ::open("/dev/null", O_WRONLY);  // its report is not the bench's
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
    });
}

}  // namespace

int main() {
    char pattern[] = "/tmp/orvanta-influx-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    const std::string log = (folder / "pass.kss").string();
    {
        std::vector<std::uint8_t> bytes;
        orvanta::tools::SampleLogGenerator generator(2018);
        std::FILE* f = std::fopen(log.c_str(), "wb");
        for (int done = 0; done < kBeacons; done += 1000) {
            bytes.clear();
            generator.Generate(1000, bytes);
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        }
        std::fclose(f);
    }
    std::printf("InfluxDB posting, %d beacons (%.1f MB of log):\n", kBeacons,
                static_cast<double>(std::filesystem::file_size(log)) / 1e6);
    // Each run forks while this process is small: a child's peak counts the
    // pages it shares with its parent until it runs the command.
    Peak accepted;
    long long lines = 0;
    {
        AcceptingServer server;
        accepted = PeakMemory(log, server.Port(), folder);
        lines = server.Lines();
    }
    const Peak down = PeakMemory(log, ClosedPort(), folder);
    std::printf("  %-34s %-10s %-6s %-7s  aim\n", "", "MiB", "", "margin");
    PrintPeak("peak memory, server taking lines", accepted, 0, kPeakAimMiB);
    PrintPeak("peak memory, server down", down, 1, kPeakAimMiB);
    if (lines != kBeacons) {
        std::printf("  the server took %lld lines, not %d\n", lines, kBeacons);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
