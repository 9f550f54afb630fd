// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

namespace orvanta {

// Where a live session stands, as the operator is told it: "connected to
// HOST:PORT", "reconnecting in N s (REASON)" or "disconnected (REASON)".
struct LiveState {
    enum class Kind { Connected, Reconnecting, Disconnected };

    Kind What = Kind::Disconnected;
    std::string HostPort;
    std::string Reason;  // why the last connection failed or ended; may be empty
    std::chrono::seconds Delay{0};

    std::string Text() const;
};

}  // namespace orvanta
