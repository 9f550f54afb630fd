// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Finding where a frame ends and where it holds an escape is most of what
// reading a log costs, so both bytes are looked for in one pass.
namespace orvanta::SpecialByteScan {

// The bytes a marker looks at in one 64-bit mask.
inline constexpr std::size_t MarkBlock = 64;
// Sets masks[b] to one bit per FEND or FESC of the b-th block of MarkBlock
// bytes from `from`, bit i for its byte i, for `blocks` whole blocks. Reading
// a block whole and walking its bits costs far less than a search that
// starts again after every special byte, which random beacons hold a few of.
using Marker = void (*)(const std::uint8_t* from, std::size_t blocks, std::uint64_t* masks);

// Eight bytes at a time in a plain integer; for any processor.
void PortableMarks(const std::uint8_t* from, std::size_t blocks, std::uint64_t* masks);

#if defined(__SSE2__)
// Sixteen bytes at a time; every x86-64 processor has SSE2.
void Sse2Marks(const std::uint8_t* from, std::size_t blocks, std::uint64_t* masks);
inline constexpr Marker FastestMarks = &Sse2Marks;
#else
inline constexpr Marker FastestMarks = &PortableMarks;
#endif

struct Implementation {
    std::string_view Name;
    Marker Mark;
};

// Every marker this build has, so the tests and the fuzzer hold
// each of them to the same cases, whichever one the reader uses.
inline constexpr Implementation Implementations[] = {
    {"Portable", &PortableMarks},
#if defined(__SSE2__)
    {"Sse2", &Sse2Marks},
#endif
};

}  // namespace orvanta::SpecialByteScan

namespace orvanta {

// Marks the FENDs and FESCs of a stretch of bytes, a mask per block of
// SpecialByteScan::MarkBlock bytes. The marker runs over many blocks in one
// go, so a reader walks the special bytes by taking the lowest set bit of a
// mask instead of starting a search again after each one.
class SpecialByteIndex {
  public:
    // 4 KiB: the masks stay in the first-level cache beside the bytes.
    static constexpr std::size_t StretchBlocks = 64;
    static constexpr std::size_t StretchBytes = StretchBlocks * SpecialByteScan::MarkBlock;

    explicit SpecialByteIndex(SpecialByteScan::Marker mark) : mark_(mark) {}

    // Marks up to StretchBytes from `from`, never reading at or past `end`
    // (which must lie beyond `from`), and returns how many blocks it marked.
    // Bits of a last, partial block past `end` stay clear.
    std::size_t Mark(const std::uint8_t* from, const std::uint8_t* end);
    std::uint64_t Mask(std::size_t block) const { return masks_[block]; }

  private:
    SpecialByteScan::Marker mark_;
    std::array<std::uint64_t, StretchBlocks> masks_{};
};

}  // namespace orvanta
