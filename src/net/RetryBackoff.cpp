// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/RetryBackoff.h"

#include <algorithm>

namespace orvanta {

std::chrono::milliseconds RetryBackoff::DelayBefore(int retry) const {
    if (retry <= 0) {
        return std::chrono::milliseconds(0);
    }
    std::chrono::milliseconds delay = first;
    // Doubling stops at the cap, so a long outage cannot overflow the count.
    for (int i = 1; i < retry && delay < longest; ++i) {
        delay *= 2;
    }
    return std::min(delay, longest);
}

}  // namespace orvanta
