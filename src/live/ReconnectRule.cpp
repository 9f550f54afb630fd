// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/ReconnectRule.h"

#include <algorithm>

namespace orvanta {

std::chrono::seconds ReconnectRule::NextDelay() {
    const std::chrono::seconds delay = next_;
    // Doubles, then caps: 1, 2, 4, 8, 16, then 32 becomes 30 and stays 30.
    next_ = std::min(next_ * 2, Longest);
    return delay;
}

}  // namespace orvanta
