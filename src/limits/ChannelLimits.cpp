// SPDX-License-Identifier: GPL-3.0-or-later
#include "limits/ChannelLimits.h"

#include <cmath>

namespace orvanta {

// Red is checked before amber, so with red_low 10 and amber_low 12 a value of 9 gives RedLow and
// 11 gives AmberLow; the comparisons are strict, so 10 itself gives AmberLow. NaN fails every
// comparison and would reach InBounds anyway.
LimitState ChannelLimits::StateOf(double value) const {
    if (std::isnan(value)) {
        return LimitState::InBounds;
    }
    if (RedLow && value < *RedLow) {
        return LimitState::RedLow;
    }
    if (RedHigh && value > *RedHigh) {
        return LimitState::RedHigh;
    }
    if (AmberLow && value < *AmberLow) {
        return LimitState::AmberLow;
    }
    if (AmberHigh && value > *AmberHigh) {
        return LimitState::AmberHigh;
    }
    return LimitState::InBounds;
}

// Gives nothing for InBounds, and also for a state whose limit is unset, a state StateOf never
// returns.
std::optional<double> ChannelLimits::LimitOf(LimitState state) const {
    switch (state) {
        case LimitState::RedLow:
            return RedLow;
        case LimitState::AmberLow:
            return AmberLow;
        case LimitState::AmberHigh:
            return AmberHigh;
        case LimitState::RedHigh:
            return RedHigh;
        case LimitState::InBounds:
            break;
    }
    return std::nullopt;
}

}  // namespace orvanta
