#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvanta {

// The ground station's logger writes the reception time as a frame of its
// own: a command byte followed by "YYYY-MM-DD HH:MM:SS" (a "T" may stand
// for the blank). A frame of beacon length is never a time stamp.
class TimeStampRule {
  public:
    static constexpr std::size_t PatternLength = 19;

    static bool IsTimeStamp(std::span<const std::uint8_t> frame, std::size_t length);
};

}  // namespace orvanta
