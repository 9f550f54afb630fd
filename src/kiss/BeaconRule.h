// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace orvanta {

// Tells a satellite's beacons among the frames of a log or a frame list.
// Without one, the readers take the program's own beacon by its length; a
// satellite defined by data takes the frames its definition parses.
class BeaconRule {
  public:
    virtual ~BeaconRule() = default;
    // `frame` begins with the KISS command byte, as the readers hand frames on.
    virtual bool IsBeacon(std::span<const std::uint8_t> frame) = 0;
};

}  // namespace orvanta
