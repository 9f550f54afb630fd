// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace orvanta::kiss {

// The special bytes of the KISS TNC protocol.
inline constexpr std::uint8_t Fend = 0xC0;   // frame end
inline constexpr std::uint8_t Fesc = 0xDB;   // frame escape
inline constexpr std::uint8_t Tfend = 0xDC;  // transposed frame end
inline constexpr std::uint8_t Tfesc = 0xDD;  // transposed frame escape

}  // namespace orvanta::kiss
