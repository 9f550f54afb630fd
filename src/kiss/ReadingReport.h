// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// "1 beacon", "2 beacons": a count and the word that goes with it.
std::string CountText(std::uint64_t n, std::string_view one, std::string_view many);

}  // namespace orvanta
