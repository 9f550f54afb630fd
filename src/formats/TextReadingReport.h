// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/InputFormat.h"

namespace orvanta {

// What reading one frame list found. Bad lines are never fatal but always
// counted, and the first few are named, so the operator can look at them.
struct TextReadingReport {
    static constexpr std::size_t NamedBadLines = 5;

    struct BadLine {
        std::uint64_t Line;
        std::string Reason;
    };

    InputFormat Format = InputFormat::Hex;
    std::uint64_t HeaderLines = 0;  // lines of field names before the frames
    std::uint64_t Lines = 0;        // lines, or items of a JSON list
    std::uint64_t Frames = 0;
    std::uint64_t Beacons = 0;
    std::uint64_t OtherFrames = 0;  // frames of other lengths
    std::uint64_t TimeStamps = 0;   // frames with a reception time
    std::uint64_t BadLineCount = 0;
    std::vector<BadLine> FirstBadLines;
};

}  // namespace orvanta
