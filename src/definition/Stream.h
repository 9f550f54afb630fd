// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvanta::definition {

// A frame, or a part of it that a sized type is parsed from: bytes and a
// position, and the bits left over from a bit field (read most significant
// bit first). Reading past the end is the caller's check (Left()).
struct Stream {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    std::uint64_t bits = 0;
    int bitsLeft = 0;

    std::size_t Left() const { return size - pos; }
    bool Eof() const { return pos >= size && bitsLeft == 0; }
    void AlignToByte() {
        bits = 0;
        bitsLeft = 0;
    }

    std::string_view Take(std::size_t n) {
        const std::string_view bytes(reinterpret_cast<const char*>(data + pos), n);
        pos += n;
        return bytes;
    }

    std::uint64_t Unsigned(std::size_t width, bool bigEndian) {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const std::uint64_t byte = data[pos + (bigEndian ? i : width - 1 - i)];
            v = (v << 8) | byte;
        }
        pos += width;
        return v;
    }

    // The next `n` bits (1 to 64), big-endian bit order; the caller has
    // checked that enough bytes are left.
    std::uint64_t Bits(int n) {
        std::uint64_t result = 0;
        while (n > 0) {
            if (bitsLeft == 0) {
                bits = data[pos++];
                bitsLeft = 8;
            }
            const int take = n < bitsLeft ? n : bitsLeft;
            const std::uint64_t part = (bits >> (bitsLeft - take)) & ((1u << take) - 1);
            result = (result << take) | part;
            bitsLeft -= take;
            n -= take;
        }
        bits &= (1u << bitsLeft) - 1;
        return result;
    }

    // Bytes still needed for `n` more bits.
    std::size_t BytesForBits(int n) const {
        const int fromBytes = n - bitsLeft;
        return fromBytes <= 0 ? 0 : static_cast<std::size_t>((fromBytes + 7) / 8);
    }
};

}  // namespace orvanta::definition
