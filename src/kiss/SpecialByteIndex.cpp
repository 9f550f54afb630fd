// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/SpecialByteIndex.h"

#include <algorithm>
#include <cstring>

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
