// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/DecimalDigits.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace orvanta::DecimalDigits {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__

namespace {

constexpr std::uint64_t kHundredMillion = 100000000;

// n < 1e8 without its leading zeros; "0" for zero.
char* Leading(char* out, std::uint64_t n) {
    const std::uint64_t digits = EightDigits(n);
    // The leading zeros are the low bytes that equal '0'; the last digit
    // always stays, so zero is written as "0".
    const int zeros = std::countr_zero((digits ^ ZeroChars) | (std::uint64_t{1} << 56)) / 8;
    Store(out, digits >> (8 * zeros));
    return out + (8 - zeros);
}

char* Unsigned(char* out, std::uint64_t n) {
    if (n < kHundredMillion) {
        return Leading(out, n);
    }
    const std::uint64_t high = n / kHundredMillion;
    const std::uint64_t low = n % kHundredMillion;
    if (high <= SmallLast) {
        out = WriteSmall(out, static_cast<int>(high));  // every 32-bit counter's first digits
    } else if (high < kHundredMillion) {
        out = Leading(out, high);
    } else {
        out = Leading(out, high / kHundredMillion);
        Store(out, EightDigits(high % kHundredMillion));
        out += 8;
    }
    Store(out, EightDigits(low));
    return out + 8;
}

}  // namespace

// The sign is written whether or not it stays, and no branch chooses: the
// counters' signs are as random as their bits.
char* Write(char* out, std::int64_t value) {
    const std::uint64_t negative = value < 0 ? ~std::uint64_t{0} : 0;
    // Also right for the most negative value.
    const std::uint64_t magnitude = (static_cast<std::uint64_t>(value) ^ negative) - negative;
    *out = '-';
    return Unsigned(out + (negative & 1), magnitude);
}

#else

// The lanes are laid out for little-endian stores.
char* Write(char* out, std::int64_t value) {
    return std::to_chars(out, out + 24, value).ptr;
}

#endif

}  // namespace orvanta::DecimalDigits
