// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kiss/SpecialByteScan.h"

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
