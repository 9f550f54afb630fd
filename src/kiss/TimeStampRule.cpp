// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/TimeStampRule.h"

#include "model/BeaconLength.h"
#include "model/UtcTime.h"

namespace orvanta {

// "DDDD-DD-DD HH:MM:SS" from the frame's second byte on, "T" allowed for the blank.
bool TimeStampRule::IsTimeStamp(std::span<const std::uint8_t> frame, std::size_t length) {
    return length != BeaconLength && frame.size() >= 1 + PatternLength &&
           StampShape::Matches(frame.data() + 1);
}

std::optional<std::int64_t> TimeStampRule::BinaryStampMs(std::span<const std::uint8_t> frame,
                                                         std::size_t length) {
    if (length != 9 || frame.size() != 9 || frame[0] != BinaryStampCommand) {
        return std::nullopt;
    }
    std::uint64_t ms = 0;
    for (std::size_t i = 1; i < 9; ++i) {
        ms = ms << 8 | frame[i];
    }
    // Up to the last second of 9999, so the text keeps its form.
    if (ms > static_cast<std::uint64_t>(UtcTime::LastMs)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(ms);
}

std::optional<std::string> TimeStampRule::BinaryStampText(std::span<const std::uint8_t> frame,
                                                          std::size_t length) {
    const auto ms = BinaryStampMs(frame, length);
    return ms ? std::optional<std::string>(UtcTime::StampText(*ms)) : std::nullopt;
}

}  // namespace orvanta
