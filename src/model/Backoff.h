// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>
#include <limits>

namespace orvanta {

// How long to wait before trying again what failed, a TNC's connection or a
// delivery to a server: `first` before the first retry, `factor` times as
// long before each further one, never more than `longest`. A peer that is
// down is not hammered, and one that comes back is soon used again.
//
// DelayBefore() is pure, for a caller that counts its failures itself;
// NextDelay() and Reset() keep the count for one that does not. The caller
// keeps the time, so a test that gives short waits waits only those.
class Backoff {
  public:
    using Delay = std::chrono::milliseconds;

    constexpr Backoff(Delay first, int factor, Delay longest)
        : first_(first), longest_(std::max(first, longest)), factor_(std::max(factor, 1)) {}

    // The wait before retry number `retry`, counted from 1; 0 or less waits nothing.
    constexpr Delay DelayBefore(int retry) const {
        if (retry <= 0) {
            return Delay{0};
        }
        Delay delay = first_;
        // Growth stops at the cap, so a long outage cannot overflow the count.
        for (int i = 1; i < retry && delay < longest_; ++i) {
            delay *= factor_;
        }
        return std::min(delay, longest_);
    }

    // The wait after one more failure.
    Delay NextDelay() {
        if (failures_ < std::numeric_limits<int>::max()) {
            ++failures_;
        }
        return DelayBefore(failures_);
    }
    // Something worked: the next failure waits `first` again.
    void Reset() { failures_ = 0; }

  private:
    Delay first_;
    Delay longest_;
    int factor_;
    int failures_ = 0;
};

}  // namespace orvanta
