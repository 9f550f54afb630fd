// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace orvanta {

// Where a value stands against its channel's limits. Red is beyond the
// outer limits, amber between an outer and an inner one.
enum class LimitState { InBounds, AmberLow, AmberHigh, RedLow, RedHigh };

// The state as the limits file spells its keys: "red_low", ...; empty in bounds.
constexpr std::string_view LimitStateName(LimitState state) {
    switch (state) {
        case LimitState::AmberLow:
            return "amber_low";
        case LimitState::AmberHigh:
            return "amber_high";
        case LimitState::RedLow:
            return "red_low";
        case LimitState::RedHigh:
            return "red_high";
        case LimitState::InBounds:
            break;
    }
    return {};
}

constexpr bool IsRed(LimitState state) {
    return state == LimitState::RedLow || state == LimitState::RedHigh;
}

}  // namespace orvanta
