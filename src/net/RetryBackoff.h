// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>

namespace orvanta {

// How long to wait before trying a failed delivery again: `first` before the
// first retry, doubling with each further one, never more than `longest`,
// so a server that is down is not hammered and one that comes back is soon
// used again.
struct RetryBackoff {
    std::chrono::milliseconds first{500};
    std::chrono::milliseconds longest{8000};

    // `retry` counts from 1; 0 or less waits nothing.
    std::chrono::milliseconds DelayBefore(int retry) const {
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
};

}  // namespace orvanta
