// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

#include "model/Backoff.h"

namespace orvanta {

// How long a TNC that refused or lost the connection is left before the next
// attempt, on the command line and in the window alike: 1 s, then twice as
// long after each failure, at most 30 s. A good connection starts the count
// again, so a modem that restarts is found again within a second.
inline constexpr Backoff ReconnectWaits{std::chrono::seconds(1), 2, std::chrono::seconds(30)};

}  // namespace orvanta
