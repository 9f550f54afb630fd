// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <functional>
#include <string>

#include "kiss/KissLogReader.h"
#include "kiss/ReadingReport.h"

namespace orvanta::cli {

// KISS bytes that arrive while they are made: standard input, or a KISS TCP
// server such as a software TNC. Each piece is decoded as it comes and the
// output flushed, so a beacon's line appears as soon as its frame ends.
namespace LiveInput {

using AfterPiece = std::function<void()>;

// Reads the descriptor to its end, or until Ctrl-C; throws ReadError.
ReadingReport Read(int fd, const std::string& name, KissLogReader& reader,
                   const AfterPiece& afterPiece);

// While it lives, Ctrl-C, SIGTERM and SIGHUP (a closed terminal) end a
// live read cleanly, so the output is completed instead of cut off.
class InterruptScope {
  public:
    InterruptScope();
    ~InterruptScope();
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

    static bool Interrupted();

  private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
    struct sigaction oldHup_ {};
};

}  // namespace LiveInput

}  // namespace orvanta::cli
