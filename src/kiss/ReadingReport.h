// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "kiss/FramingCounts.h"

namespace orvanta {

// What reading one log found, so that nothing is dropped without the
// operator being told.
struct ReadingReport {
    FramingCounts Framing;
    std::uint64_t Beacons = 0;
    std::uint64_t TimeStamps = 0;
    std::uint64_t OtherFrames = 0;  // neither beacon nor time stamp
};

}  // namespace orvanta
