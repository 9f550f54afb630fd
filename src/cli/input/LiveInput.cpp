// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input/LiveInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "kiss/ReadingReport.h"

namespace orvanta::cli {

namespace {

// A signal handler can only set a flag of static storage.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

constexpr std::size_t kPieceSize = 64 * 1024;
constexpr int kPollMilliseconds = 200;

}  // namespace

LiveInput::InterruptScope::InterruptScope() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read returns with EINTR
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
    sigaction(SIGHUP, &action, &oldHup_);
}

LiveInput::InterruptScope::~InterruptScope() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGHUP, &oldHup_, nullptr);
}

bool LiveInput::InterruptScope::Interrupted() {
    return interrupted != 0;
}

ReadingReport LiveInput::Read(int fd, const std::string& name, KissLogReader& reader,
                              const AfterPiece& afterPiece) {
    std::vector<std::uint8_t> piece(kPieceSize);
    reader.Start();
    while (!InterruptScope::Interrupted()) {
        // Waiting in poll() with a short timeout, not in read(), so a Ctrl-C
        // that comes between the check and the wait is still seen.
        pollfd ready{fd, POLLIN, 0};
        const int waiting = ::poll(&ready, 1, kPollMilliseconds);
        if (waiting == 0 || (waiting < 0 && errno == EINTR)) {
            continue;  // nothing yet, or a signal: look at the flag again
        }
        if (waiting < 0) {
            throw ReadError(name, std::strerror(errno));
        }
        const ssize_t n = ::read(fd, piece.data(), piece.size());
        if (n > 0) {
            reader.Feed({piece.data(), static_cast<std::size_t>(n)});
            afterPiece();
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            throw ReadError(name, std::strerror(errno));
        }
    }
    ReadingReport report = reader.Finish();
    afterPiece();
    return report;
}

}  // namespace orvanta::cli
