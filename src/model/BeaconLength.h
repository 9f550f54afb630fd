// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace orvanta {

// The satellite's beacon is a 186-byte radio frame; with the KISS command
// byte in front, 187 bytes. The reader tells beacons from other frames by
// it, the decoder reads them.
inline constexpr std::size_t BeaconLength = 187;

}  // namespace orvanta
