// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>

namespace orvanta {

// How long to wait before connecting again to a TNC that refused or lost
// the connection: 1 s, then twice as long after each failure, at most 30 s.
// A good connection starts the count again, so a modem that restarts is
// found again within a second. Pure: the caller keeps the time.
class ReconnectRule {
  public:
    static constexpr std::chrono::seconds First{1};
    static constexpr std::chrono::seconds Longest{30};

    // The wait after one more failure.
    std::chrono::seconds NextDelay() {
        const std::chrono::seconds delay = next_;
        next_ = std::min(next_ * 2, Longest);
        return delay;
    }
    // A connection that worked: the next failure waits First again.
    void Reset() { next_ = First; }

  private:
    std::chrono::seconds next_ = First;
};

}  // namespace orvanta
