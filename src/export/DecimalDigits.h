// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

// Decimal digits of whole numbers, eight at a time in one integer: the
// counters and raw readings that fill most of a CSV or JSON line.
namespace orvanta::DecimalDigits {

// Eight '0' characters in one word: digits are made by adding it, and
// leading or trailing zeros found by comparing with it.
inline constexpr std::uint64_t ZeroChars = 0x3030303030303030ull;

// Eight decimal digits of n < 1e8 as characters, leading zeros included,
// the first digit in the lowest byte: split into halves of four, then
// pairs, then digits, every part in its own lane of one integer, so no
// division waits for another. Meant for little-endian stores.
inline std::uint64_t EightDigits(std::uint64_t n) {
    const std::uint64_t halves = n / 10000 | (n % 10000) << 32;
    const std::uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007F0000007Full;
    const std::uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
    const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000Full;
    return (tens | (pairs - tens * 10) << 8) + ZeroChars;
}

// Stores the bytes of `word` at `at` whole: the digit texts here are built
// in integers, the first character lowest, for little-endian machines.
template <typename Word>
void Store(char* at, Word word) {
    std::memcpy(at, &word, sizeof word);
}

// "e+XX" or "e-XXX", as printf and std::to_chars write a decimal exponent,
// for every exponent a double's digits can have, as one little-endian word.
inline constexpr int MinExponent = -330;
inline constexpr int MaxExponent = 330;

constexpr std::array<std::uint64_t, MaxExponent - MinExponent + 1> MakeExponentTexts() {
    std::array<std::uint64_t, MaxExponent - MinExponent + 1> texts{};
    for (int x = MinExponent; x <= MaxExponent; ++x) {
        const int magnitude = x < 0 ? -x : x;
        std::uint64_t text = std::uint64_t(x < 0 ? '-' : '+') << 8 | 'e';
        int at = 16;
        if (magnitude >= 100) {
            text |= std::uint64_t('0' + magnitude / 100) << at;
            at += 8;
        }
        text |= std::uint64_t('0' + magnitude / 10 % 10) << at;
        text |= std::uint64_t('0' + magnitude % 10) << (at + 8);
        texts[static_cast<std::size_t>(x - MinExponent)] = text;
    }
    return texts;
}

inline constexpr auto ExponentTexts = MakeExponentTexts();

// The exponent's text at `out`, which needs room for 8 characters, any of
// which may be written; returns the text's end.
inline char* WriteExponent(char* out, int exponent) {
    Store(out, ExponentTexts[static_cast<std::size_t>(exponent - MinExponent)]);
    return out + (exponent >= 100 || exponent <= -100 ? 5 : 4);
}

inline constexpr std::uint64_t NegativeZeroBits = std::uint64_t{1} << 63;

// `value` as an integer when it is whole, below 1e15 in magnitude and not
// -0: the numbers every text form of a value writes as plain digits. Most
// channels are counters, and digits are much cheaper than a conversion.
// The tests are combined before one branch: for measured values each of
// them alone goes either way at random.
inline std::optional<std::int64_t> PlainWhole(double value) {
    const double magnitude = std::fabs(value);
    const bool small = magnitude < 1e15;  // false for NaN
    // Below 1e15 the conversion to an integer is exact for whole numbers,
    // and a round trip tells them from the rest. The clamp, one minsd,
    // keeps every other value convertible, NaN included.
    const double clamped = small ? magnitude : 1e15;
    const auto whole = static_cast<std::int64_t>(std::copysign(clamped, value));
    const bool plain = small & (static_cast<double>(whole) == value) &
                       (std::bit_cast<std::uint64_t>(value) != NegativeZeroBits);
    return plain ? std::optional(whole) : std::nullopt;
}

// The raw byte readings, signed or not, have texts of their own.
inline constexpr int SmallFirst = -128;
inline constexpr int SmallLast = 255;

// `value` as an integer when it is whole, from SmallFirst to SmallLast and
// not -0. Only raw byte channels ask, whose values always are, so the
// branches here go the same way every time.
inline std::optional<int> SmallWhole(double value) {
    const auto whole = PlainWhole(value);
    if (!whole || *whole < SmallFirst || *whole > SmallLast) {
        return std::nullopt;
    }
    return static_cast<int>(*whole);
}

// The text of each small whole number, padded to eight bytes so that one
// copy of fixed size writes it: the characters, then its length last.
struct SmallText {
    char Text[7] = {};
    std::uint8_t Length = 0;
};

constexpr std::array<SmallText, SmallLast - SmallFirst + 1> MakeSmallTexts() {
    std::array<SmallText, SmallLast - SmallFirst + 1> texts{};
    for (int n = SmallFirst; n <= SmallLast; ++n) {
        SmallText& t = texts[static_cast<std::size_t>(n - SmallFirst)];
        int magnitude = n < 0 ? -n : n;
        char reversed[3] = {};
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (n < 0) {
            t.Text[t.Length++] = '-';
        }
        while (count > 0) {
            t.Text[t.Length++] = reversed[--count];
        }
    }
    return texts;
}

inline constexpr auto SmallTexts = MakeSmallTexts();

// The text of `value`, from SmallFirst to SmallLast, at `out`, which needs
// room for 8 characters, any of which may be written; returns its end.
inline char* WriteSmall(char* out, int value) {
    const SmallText& text = SmallTexts[static_cast<std::size_t>(value - SmallFirst)];
    std::memcpy(out, &text, sizeof text);
    return out + text.Length;
}

// The text std::to_chars writes for `value`, at `out`, which needs room
// for 24 characters, any of which may be written; returns the text's end.
char* Write(char* out, std::int64_t value);

}  // namespace orvanta::DecimalDigits
