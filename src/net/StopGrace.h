// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace orvanta {

// A run told to stop (Ctrl-C) lets what is on its way arrive for a moment:
// a request the server answers at once is not thrown away, while one the
// server keeps waiting is given up soon after. Any thread may ask.
class StopGrace {
  public:
    using Told = std::function<bool()>;
    static constexpr std::chrono::milliseconds Grace{500};

    // A predicate that turns true `grace` after `told` is first seen true;
    // never, when `told` is empty.
    static std::function<bool()> Of(Told told, std::chrono::milliseconds grace = Grace) {
        if (!told) {
            return {};
        }
        auto seen = std::make_shared<std::atomic<std::int64_t>>(kNotYet);
        return [told = std::move(told), grace, seen] {
            if (!told()) {
                return false;
            }
            const std::int64_t now = Now();
            std::int64_t first = kNotYet;
            seen->compare_exchange_strong(first, now);
            return now - seen->load() >= grace.count();
        };
    }

  private:
    static constexpr std::int64_t kNotYet = -1;
    static std::int64_t Now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

}  // namespace orvanta
