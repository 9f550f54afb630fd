// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/TncClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "kiss/ReadingReport.h"

namespace orvanta {

namespace {

// Every poll waits at most this long, so stop requests and feeder ticks are seen at this pace.
constexpr int kPollMilliseconds = 200;
// With 200 ms steps this gives FinishConnect up to 50 polls.
constexpr int kConnectTimeoutMs = 10000;
// Bytes taken by one recv; a larger burst is read in further rounds.
constexpr std::size_t kPieceSize = 64 * 1024;

// Owns a descriptor and closes it on scope exit, unless Release has handed it on.
class Socket {
  public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Release() { return std::exchange(fd_, -1); }
    int Fd() const { return fd_; }

  private:
    int fd_;
};

// Returns why the bytes could not be sent, empty when all were.
std::string SendAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a closed peer a returned error instead of a SIGPIPE that would end
        // the program.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        // The socket is non-blocking: with the send buffer full, wait up to 200 ms for room and
        // try again.
        if (n < 0 && errno == EAGAIN) {
            pollfd ready{fd, POLLOUT, 0};
            ::poll(&ready, 1, kPollMilliseconds);
            continue;
        }
        if (n < 0 && errno != EINTR) {
            return std::strerror(errno);
        }
        // An EINTR failure adds nothing, and the same bytes are sent again.
        sent += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    return {};
}

// Waits for a non-blocking connect to finish; 0 or the errno it failed with.
int FinishConnect(int fd, int timeoutMs, const std::function<bool()>& stopRequested) {
    for (int waited = 0; waited < timeoutMs; waited += kPollMilliseconds) {
        // Checked each step, so a stop ends the wait within 200 ms; EINTR tells the caller it was
        // stopped.
        if (stopRequested()) {
            return EINTR;
        }
        pollfd ready{fd, POLLOUT, 0};
        // Writable means the connect has finished, whether it worked or not.
        const int n = ::poll(&ready, 1, kPollMilliseconds);
        if (n < 0 && errno != EINTR) {
            return errno;
        }
        if (n > 0) {
            // SO_ERROR holds the connect's outcome: 0 on success, otherwise its errno.
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            return error;
        }
    }
    return ETIMEDOUT;
}

int ConnectOne(const addrinfo& a, int timeoutMs, const std::function<bool()>& stopRequested) {
    // Close-on-exec: a program started later must not hold the connection.
    Socket s(::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a.ai_protocol));
    if (s.Fd() < 0) {
        // Errors come back negated, so a non-negative result is a descriptor.
        return -errno;
    }
    if (::connect(s.Fd(), a.ai_addr, a.ai_addrlen) != 0) {
        // A non-blocking connect normally starts with EINPROGRESS; any other errno is an immediate
        // failure.
        const int error =
            errno == EINPROGRESS ? FinishConnect(s.Fd(), timeoutMs, stopRequested) : errno;
        if (error != 0) {
            return -error;
        }
    }
    // TCP_NODELAY sends small writes such as the greeting at once instead of holding them back.
    const int one = 1;
    ::setsockopt(s.Fd(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Release keeps the descriptor open for the caller; on every earlier return Socket closes it.
    return s.Release();
}

}  // namespace

TncClient::TncClient(TncAddress address, bool reconnect, LiveFrameFeeder& feeder,
                     Callbacks callbacks, Backoff waits)
    : address_(std::move(address)),
      hostPort_(address_.HostPort()),
      reconnect_(reconnect),
      feeder_(feeder),
      callbacks_(std::move(callbacks)),
      waits_(waits) {}

int TncClient::Connect(const TncAddress& address, int timeoutMs,
                       const std::function<bool()>& stopRequested) {
    const std::string hostPort = address.HostPort();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The service is the port's digits, so no service-name lookup is made.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(address.Port);
    // A name that cannot be resolved ends here with the resolver's own message.
    if (const int rc = ::getaddrinfo(address.Host.c_str(), port.c_str(), &hints, &found)) {
        throw ReadError(hostPort, ::gai_strerror(rc));
    }
    // Kept only if the list is empty; otherwise each failed address replaces it, so the last
    // failure is reported.
    int error = ECONNREFUSED;
    // Tries the resolver's addresses in its order and returns the first that connects.
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        const int fd = ConnectOne(*a, timeoutMs, stopRequested);
        if (fd >= 0) {
            ::freeaddrinfo(found);
            return fd;
        }
        error = -fd;
    }
    ::freeaddrinfo(found);
    throw ReadError(hostPort, std::strerror(error));
}

void TncClient::Tell(LiveState::Kind what, std::string reason, std::chrono::milliseconds delay) {
    callbacks_.StateChanged(LiveState{what, hostPort_, std::move(reason), delay});
}

void TncClient::Run() {
    std::string reason;
    while (!callbacks_.StopRequested()) {
        reason = Attempt();
        // A stop during an attempt ends the loop here, with no reconnecting state and no throw.
        if (callbacks_.StopRequested()) {
            break;
        }
        if (!reconnect_) {
            // failed_ tells a connection that could not be made or followed from one the server
            // closed.
            if (failed_) {
                throw ReadError(hostPort_, reason);
            }
            break;  // the server closed the connection: the input has ended
        }
        // Grows with each failed attempt and is reset only in Follow once the server has answered:
        // 1 s, 2 s, 4 s and so on with ReconnectWaits.
        const std::chrono::milliseconds delay = waits_.NextDelay();
        Tell(LiveState::Kind::Reconnecting, reason, delay);
        if (!Wait(delay)) {
            break;
        }
    }
    // On a stop the reason is left out, so the text reads just "disconnected".
    Tell(LiveState::Kind::Disconnected, callbacks_.StopRequested() ? "" : reason);
}

std::string TncClient::Attempt() {
    // Stays set if Connect throws; Follow clears it once a connection exists.
    failed_ = true;
    int fd = -1;
    try {
        fd = Connect(address_, kConnectTimeoutMs, callbacks_.StopRequested);
    } catch (const ReadError& e) {
        return e.Reason();
    }
    // Closes the socket when Follow returns, however it ends.
    const Socket connection(fd);
    return Follow(fd);
}

bool TncClient::Wait(std::chrono::milliseconds delay) {
    using std::chrono::steady_clock;
    const auto until = steady_clock::now() + delay;
    for (auto now = steady_clock::now(); now < until; now = steady_clock::now()) {
        if (callbacks_.StopRequested()) {
            return false;
        }
        // Keeps the recording syncing while there is no connection.
        feeder_.Tick();
        // Rounded up, so 0.3 ms left sleeps 1 ms instead of polling with 0 in a busy loop.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
        ::poll(nullptr, 0, static_cast<int>(std::min<decltype(left)>(left, kPollMilliseconds)));
    }
    return !callbacks_.StopRequested();
}

std::string TncClient::Follow(int fd) {
    // Each connection starts without the previous one's TNC stamping or AGWPE state.
    feeder_.StartConnection();
    failed_ = false;
    std::string reason = SendAll(fd, feeder_.Greeting());
    if (!reason.empty()) {
        return reason;
    }
    bool told = false;
    std::vector<std::uint8_t> piece(kPieceSize);
    while (!callbacks_.StopRequested()) {
        // True at once for KISS, for AGWPE only after the first message, so a server that accepts
        // and says nothing never resets the back-off; told keeps this to once per connection.
        if (!told && feeder_.ServerAnswered()) {
            told = true;
            waits_.Reset();
            Tell(LiveState::Kind::Connected);
        }
        pollfd ready{fd, POLLIN, 0};
        const int waiting = ::poll(&ready, 1, kPollMilliseconds);
        // Ticks after every poll, with data or without, so a due sync waits at most 200 ms.
        feeder_.Tick();
        if (waiting == 0 || (waiting < 0 && errno == EINTR)) {
            continue;
        }
        // A poll error reaches the errno check below as n = -1.
        const ssize_t n = waiting < 0 ? -1 : ::recv(fd, piece.data(), piece.size(), 0);
        // Taken right after recv, so it is the time this piece arrived.
        const auto arrival = std::chrono::system_clock::now();
        if (n > 0) {
            feeder_.Feed({piece.data(), static_cast<std::size_t>(n)}, arrival);
            callbacks_.AfterPiece();
            // An AGWPE stream out of step cannot be followed further on this connection.
            if (!feeder_.StreamError().empty()) {
                reason = feeder_.StreamError();
                failed_ = true;
                break;
            }
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        // recv returning 0 means the TNC closed the connection.
        reason = n == 0 ? "closed by the TNC" : std::strerror(errno);
        break;
    }
    // Hands on a KISS frame cut off by the end and resets the feeder for the next connection.
    feeder_.EndConnection(std::chrono::system_clock::now());
    // Lets the caller flush whatever that last frame produced.
    callbacks_.AfterPiece();
    return reason;
}

}  // namespace orvanta
