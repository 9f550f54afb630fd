// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// Frames written as hexadecimal text, as databases of received frames export them.
namespace HexText {

// Pairs of hex digits in either case; blanks and tabs may stand between
// the bytes but not inside one. Nothing for any other text, an odd digit
// count or no digits at all.
std::optional<std::vector<std::uint8_t>> Bytes(std::string_view text);
// Two upper-case digits per byte, nothing between them.
std::string UpperText(std::span<const std::uint8_t> bytes);

}  // namespace HexText

}  // namespace orvanta
