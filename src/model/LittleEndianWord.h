// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace orvanta {

// The eight bytes at `at` with the first of them lowest, on any machine:
// the word-at-a-time byte tests read bytes in the order they lie.
inline std::uint64_t LittleEndianWord(const unsigned char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

}  // namespace orvanta
