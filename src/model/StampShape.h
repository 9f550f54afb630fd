// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/LittleEndianWord.h"

namespace orvanta::StampShape {

// "YYYY-MM-DD HH:MM:SS", or with "T" for the blank: the form of a logger's
// time stamp, which comes before every beacon. Checked a word at a time,
// since reading a log asks it of every frame that is no beacon.
inline constexpr std::size_t Length = 19;

namespace detail {

// Whether the bytes of `word` under `digits` (0xFF each) are all '0'..'9'
// and those under `fixed` are as in `expected`. A byte is a digit when its
// high half is 3 and adding 6 to its low half carries nothing past 15.
inline bool Matches(std::uint64_t word, std::uint64_t digits, std::uint64_t fixed,
                    std::uint64_t expected) {
    constexpr std::uint64_t kEvery = 0x0101010101010101ull;
    const bool highHalves = (word & digits & kEvery * 0xF0) == (digits & kEvery * 0x30);
    const bool lowHalves = (((word & kEvery * 0x0F) + kEvery * 0x06) & digits & kEvery * 0x10) == 0;
    return highHalves && lowHalves && (word & fixed) == expected;
}

}  // namespace detail

// Whether the `Length` bytes at `t` have the form; the bytes must be there.
inline bool Matches(const unsigned char* t) {
    // Bytes listed first to last as they are in memory, which LittleEndianWord() puts lowest first.
    constexpr std::uint64_t kDateDigits = 0x00FFFF00FFFFFFFFull;  // "YYYY-MM-"
    constexpr std::uint64_t kDateDashes = 0xFF0000FF00000000ull;
    constexpr std::uint64_t kDashes = 0x2D00002D00000000ull;
    constexpr std::uint64_t kTimeDigits = 0xFFFF00FFFF00FFFFull;  // "HH:MM:SS"
    constexpr std::uint64_t kTimeColons = 0x0000FF0000FF0000ull;
    constexpr std::uint64_t kColons = 0x00003A00003A0000ull;
    const unsigned char blank = t[10];
    return detail::Matches(LittleEndianWord(t), kDateDigits, kDateDashes, kDashes) &&
           detail::Matches(LittleEndianWord(t + 8), 0xFFFF, 0, 0) &&
           (blank == ' ' || blank == 'T') &&
           detail::Matches(LittleEndianWord(t + 11), kTimeDigits, kTimeColons, kColons);
}

inline bool Matches(const char* t) {
    return Matches(reinterpret_cast<const unsigned char*>(t));
}

}  // namespace orvanta::StampShape
