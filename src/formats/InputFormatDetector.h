// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/InputFormat.h"

namespace orvanta {

// Tells the input's format from its first bytes, asking the formats in
// their order: KISS logs hold FEND bytes or other binary bytes; a station
// export's first line begins with a reception time and a "|"; hex lines
// hold only hex digits and blanks (after a last "|"); a JSON list begins
// with "[" or "{". Anything else is read as KISS, which reads every byte
// stream.
namespace InputFormatDetector {

inline constexpr std::size_t HeadSize = 4096;  // how much of the input is looked at

InputFormat Detect(std::span<const std::uint8_t> head);

}  // namespace InputFormatDetector

}  // namespace orvanta
