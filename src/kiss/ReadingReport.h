// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/FileError.h"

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

// A log that could not be read.
class ReadError : public FileError {
  public:
    using FileError::FileError;
};

}  // namespace orvanta
