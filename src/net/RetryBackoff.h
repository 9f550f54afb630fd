// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
    std::chrono::milliseconds DelayBefore(int retry) const;
};

}  // namespace orvanta
