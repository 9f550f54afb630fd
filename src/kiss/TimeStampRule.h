// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/StampShape.h"

namespace orvanta {

// The ground station's logger writes the reception time as a frame of its
// own: a command byte followed by "YYYY-MM-DD HH:MM:SS" (a "T" may stand
// for the blank). A frame of beacon length is never a time stamp.
namespace TimeStampRule {

inline constexpr std::size_t PatternLength = StampShape::Length;

bool IsTimeStamp(std::span<const std::uint8_t> frame, std::size_t length);

// Ground-station decoders also write binary stamps: command byte 0x09
// and a big-endian count of milliseconds since 1970-01-01 00:00:00 UTC.
// Gives that count, or nothing for other frames and instants past 9999.
inline constexpr std::uint8_t BinaryStampCommand = 0x09;
std::optional<std::int64_t> BinaryStampMs(std::span<const std::uint8_t> frame, std::size_t length);
// That instant as "YYYY-MM-DD HH:MM:SS" (UTC), or nothing.
std::optional<std::string> BinaryStampText(std::span<const std::uint8_t> frame, std::size_t length);

}  // namespace TimeStampRule

}  // namespace orvanta
