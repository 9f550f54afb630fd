// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace orvanta {

// The binary time-stamp frame a live session writes before each frame the
// TNC did not stamp itself: command byte 0x09 and the arrival time as a
// big-endian count of milliseconds since 1970-01-01 00:00:00 UTC, the form
// the KISS log reader takes as a reception time.
namespace ArrivalStamp {

using Frame = std::array<std::uint8_t, 9>;

Frame For(std::chrono::system_clock::time_point arrival);

}  // namespace ArrivalStamp

}  // namespace orvanta
