// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/InputFormat.h"

namespace orvanta {

// Tells the input's format from its first bytes, asking the formats in
// their order. A JSON text opens with "[" or "{". Otherwise every line
// votes: a station export's line begins with a reception time and a "|",
// a hex line holds only hex digits and blanks (after a last "|"), and a
// line of a KISS log holds control bytes, every frame's command byte among
// them. The most votes win, so a header, a bad line or a stray byte in an
// observer's name decides nothing; with none the input is read as KISS,
// which reads every byte stream. A UTF-8 byte-order mark is passed over,
// and UTF-16 text is told as the list it holds, which its reader refuses.
namespace InputFormatDetector {

// How much of the input is looked at: some hundred lines of a list.
inline constexpr std::size_t HeadSize = 64 * 1024;

InputFormat Detect(std::span<const std::uint8_t> head);

}  // namespace InputFormatDetector

}  // namespace orvanta
