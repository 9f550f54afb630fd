// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace orvanta {

// What the splitter met in one stream, for the reading report.
struct FramingCounts {
    std::uint64_t Bytes = 0;
    std::uint64_t Frames = 0;       // non-empty frames handed on
    std::uint64_t EmptyFrames = 0;  // FEND directly after FEND
    std::uint64_t BytesBeforeFirstFend = 0;
    std::uint64_t UnexpectedEscapes = 0;  // FESC followed by a byte other than TFEND or TFESC
    bool TruncatedFinalFrame = false;     // the stream ended inside a frame
};

}  // namespace orvanta
