// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#include <span>

#include "decode/MessageReporter.h"

namespace orvanta {

// Readers for the beacon's fields. A frame is the unescaped KISS frame;
// positions count from 1, position 1 being the KISS command byte, so
// position p is frame[p - 1]. Multi-byte fields are little-endian.
namespace FieldReader {

using Frame = std::span<const std::uint8_t>;

inline constexpr const char* ReversedRangeMessage =
    "Start record can not be greater then End record...!";

// The general integer builder over bytes indexed from 1. Only the most
// significant byte carries the sign; a one-byte range reads unsigned.
// end <= 0 means "to the last byte". A reversed range (or a negative
// start) is reported and gives -1; an index outside the bytes gives 0.
double AssembleLittleEndian(std::span<const std::uint8_t> bytes, std::int32_t start,
                            std::int32_t end, bool isUnsigned, MessageReporter& reporter);

// The fixed-width readers below need 1 <= p and p + width - 1 <= size.
inline std::uint8_t ByteAt(Frame f, int p) {
    assert(p >= 1 && static_cast<std::size_t>(p) <= f.size());
    return f[static_cast<std::size_t>(p - 1)];
}

inline std::uint32_t UInt32At(Frame f, int p) {
    const auto at = [f](int q) { return std::uint32_t{ByteAt(f, q)}; };
    return at(p) | (at(p + 1) << 8) | (at(p + 2) << 16) | (at(p + 3) << 24);
}

inline std::int32_t UInt16At(Frame f, int p) {
    return ByteAt(f, p) | (ByteAt(f, p + 1) << 8);
}

inline std::int32_t Int16At(Frame f, int p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(UInt16At(f, p)));
}

inline double Int32At(Frame f, int p) {
    return static_cast<std::int32_t>(UInt32At(f, p));
}

inline std::int32_t SignedByteAt(Frame f, int p) {
    return static_cast<std::int8_t>(ByteAt(f, p));
}

inline double Float32At(Frame f, int p) {
    return std::bit_cast<float>(UInt32At(f, p));
}

}  // namespace FieldReader

}  // namespace orvanta
