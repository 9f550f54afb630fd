// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/LiveState.h"

namespace orvanta {

std::string LiveState::Text() const {
    const std::string why = Reason.empty() ? "" : " (" + Reason + ")";
    switch (What) {
        case Kind::Connected:
            return "connected to " + HostPort;
        case Kind::Reconnecting:
            return "reconnecting in " + std::to_string(Delay.count()) + " s" + why;
        case Kind::Disconnected:
            break;
    }
    return "disconnected" + why;
}

}  // namespace orvanta
