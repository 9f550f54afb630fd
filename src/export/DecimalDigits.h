// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Decimal digits of whole numbers, eight at a time in one integer: the
// counters and raw readings that fill most of a CSV or JSON line.
namespace orvanta::DecimalDigits {

// Eight decimal digits of n < 1e8 as characters, leading zeros included,
// the first digit in the lowest byte: split into halves of four, then
// pairs, then digits, every part in its own lane of one integer, so no
// division waits for another. Meant for little-endian stores.
inline std::uint64_t EightDigits(std::uint64_t n) {
    const std::uint64_t halves = n / 10000 | (n % 10000) << 32;
    const std::uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007F0000007Full;
    const std::uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
    const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000Full;
    return (tens | (pairs - tens * 10) << 8) + 0x3030303030303030ull;
}

// The text std::to_chars writes for `value`, at `out`, which needs room
// for 24 characters, any of which may be written; returns the text's end.
char* Write(char* out, std::int64_t value);

}  // namespace orvanta::DecimalDigits
