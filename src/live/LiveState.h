// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

namespace orvanta {

// Where a live session's connection to its TNC stands, and the words the
// operator reads for it, on the command line and in the window alike.
struct LiveState {
    enum class Kind { Connecting, Connected, Reconnecting, Disconnected };

    Kind What = Kind::Disconnected;
    std::string HostPort;
    std::string Reason;                  // why the last connection failed or ended; may be empty
    std::chrono::milliseconds Delay{0};  // reconnecting: how long until the next attempt

    // A line of its own on standard error: "connected to HOST:PORT",
    // "reconnecting in N s (REASON)", "disconnected (REASON)".
    std::string Text() const;
    // The front of the window's status line, which names the TNC while it
    // waits too: "HOST:PORT: reconnecting in N s (REASON)".
    std::string StatusText() const;
};

}  // namespace orvanta
