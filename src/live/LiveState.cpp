// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/LiveState.h"

namespace orvanta {

namespace {

// Whole seconds, rounded up: a wait is never told shorter than it is.
std::string SecondsText(std::chrono::milliseconds delay) {
    // Rounded up: 1500 ms reads "2 s", 200 ms reads "1 s"; a negative delay reads "0 s".
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(delay).count();
    return std::to_string(seconds < 0 ? 0 : seconds) + " s";
}

std::string Why(const std::string& reason) {
    // An empty reason adds nothing, so no empty "()" appears.
    return reason.empty() ? "" : " (" + reason + ")";
}

}  // namespace

std::string LiveState::Text() const {
    switch (What) {
        case Kind::Connecting:
            return "connecting to " + HostPort;
        case Kind::Connected:
            return "connected to " + HostPort;
        case Kind::Reconnecting:
            return "reconnecting in " + SecondsText(Delay) + Why(Reason);
        case Kind::Disconnected:
            // Breaks out to the line below the switch, which gives the disconnected text.
            break;
    }
    return "disconnected" + Why(Reason);
}

std::string LiveState::StatusText() const {
    // Connecting and connected already name HOST:PORT, so only reconnecting gets it in front.
    return What == Kind::Reconnecting ? HostPort + ": " + Text() : Text();
}

}  // namespace orvanta
