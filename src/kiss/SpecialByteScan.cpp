// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/SpecialByteScan.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kiss/KissFraming.h"
#include "model/LittleEndianWord.h"

namespace orvanta::SpecialByteScan {

namespace {

// The top bit of every byte of `word` that is zero, and of no other byte:
// adding 0x7F carries into the top bit exactly when the low seven bits are
// not all zero, and no carry crosses into the next byte.
std::uint64_t ZeroBytes(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// The top bit of every byte of `word` that is FEND or FESC.
std::uint64_t SpecialTops(std::uint64_t word) {
    constexpr std::uint64_t kEvery = 0x0101010101010101ull;
    return ZeroBytes(word ^ kEvery * kiss::Fend) | ZeroBytes(word ^ kEvery * kiss::Fesc);
}

// Bit i for byte i of the word: multiplying moves the top bit of byte i to
// bit 56 + i, and the other partial products land on distinct lower or
// overflowing bits, so nothing carries into the eight kept.
std::uint64_t WordMarks(const std::uint8_t* at) {
    constexpr std::uint64_t kGather = 0x0102040810204080ull;
    return (SpecialTops(LittleEndianWord(at)) >> 7) * kGather >> 56;
}

}  // namespace

void PortableMarks(const std::uint8_t* from, std::size_t blocks, std::uint64_t* masks) {
    for (std::size_t b = 0; b < blocks; ++b, from += MarkBlock) {
        std::uint64_t mask = 0;
        for (std::size_t word = 0; word < MarkBlock / 8; ++word) {
            mask |= WordMarks(from + 8 * word) << 8 * word;
        }
        masks[b] = mask;
    }
}

#if defined(__SSE2__)

namespace {

unsigned SpecialMask(const std::uint8_t* at) {
    const __m128i fends = _mm_set1_epi8(static_cast<char>(kiss::Fend));
    const __m128i fescs = _mm_set1_epi8(static_cast<char>(kiss::Fesc));
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, fends), _mm_cmpeq_epi8(bytes, fescs));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
}

}  // namespace

void Sse2Marks(const std::uint8_t* from, std::size_t blocks, std::uint64_t* masks) {
    for (std::size_t b = 0; b < blocks; ++b, from += MarkBlock) {
        masks[b] = static_cast<std::uint64_t>(SpecialMask(from)) |
                   static_cast<std::uint64_t>(SpecialMask(from + 16)) << 16 |
                   static_cast<std::uint64_t>(SpecialMask(from + 32)) << 32 |
                   static_cast<std::uint64_t>(SpecialMask(from + 48)) << 48;
    }
}

#endif

}  // namespace orvanta::SpecialByteScan

namespace orvanta {

std::size_t SpecialByteIndex::Mark(const std::uint8_t* from, const std::uint8_t* end) {
    constexpr std::size_t kBlock = SpecialByteScan::MarkBlock;
    const auto left = static_cast<std::size_t>(end - from);
    if (left >= kBlock) {
        const std::size_t blocks = std::min(StretchBlocks, left / kBlock);
        mark_(from, blocks, masks_.data());
        return blocks;
    }
    // The partial block is marked from a copy padded with zeros, which are
    // no special bytes, so nothing past the chunk is read.
    std::uint8_t tail[kBlock] = {};
    std::memcpy(tail, from, left);
    mark_(tail, 1, masks_.data());
    return 1;
}

}  // namespace orvanta
