// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "limits/LimitState.h"

namespace orvanta {

// The limits of one channel; any of them may be left out.
struct ChannelLimits {
    std::optional<double> RedLow;
    std::optional<double> AmberLow;
    std::optional<double> AmberHigh;
    std::optional<double> RedHigh;

    // A value on a limit is still within it; red wins over amber. A value
    // the beacon could not give (NaN) is not judged.
    LimitState StateOf(double value) const;
    // The limit a value in `state` has passed.
    std::optional<double> LimitOf(LimitState state) const;
};

}  // namespace orvanta
