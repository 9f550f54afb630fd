// SPDX-License-Identifier: GPL-3.0-or-later
#include "BeaconBuilder.h"

#include <bit>

namespace orvanta::tools {

// Starts with default destination and source addresses; every other byte stays zero from bytes_{}.
BeaconBuilder::BeaconBuilder() {
    Address("ORVGND", "ORVSAT");
}

// Fills positions p to p+5; characters beyond six are dropped and missing ones become blanks, e.g.
// "AB" gives 'A','B' and four spaces, each shifted left.
void BeaconBuilder::CallSign(int p, std::string_view call) {
    for (int i = 0; i < 6; ++i) {
        const char c = i < static_cast<int>(call.size()) ? call[static_cast<std::size_t>(i)] : ' ';
        Byte(p + i, static_cast<std::uint8_t>(static_cast<unsigned char>(c) << 1));
    }
}

// Destination takes positions 2–7 and source 9–14, right after the KISS byte at position 1.
BeaconBuilder& BeaconBuilder::Address(std::string_view destination, std::string_view source) {
    CallSign(2, destination);
    Byte(8, 0x60);  // destination SSID
    CallSign(9, source);
    Byte(15, 0x61);  // source SSID, last address
    Byte(16, 0x03);  // UI frame
    Byte(17, 0xF0);  // no layer 3
    return *this;
}

BeaconBuilder& BeaconBuilder::Byte(int p, std::uint8_t value) {
    // Positions count from 1, hence p - 1; at() throws std::out_of_range for any p outside 1–187.
    bytes_.at(static_cast<std::size_t>(p - 1)) = value;
    return *this;
}

// Little-endian: 0x1234 puts 0x34 at p and 0x12 at p+1.
BeaconBuilder& BeaconBuilder::UInt16(int p, std::uint16_t value) {
    Byte(p, static_cast<std::uint8_t>(value));
    return Byte(p + 1, static_cast<std::uint8_t>(value >> 8));
}

BeaconBuilder& BeaconBuilder::Int16(int p, std::int16_t value) {
    return UInt16(p, static_cast<std::uint16_t>(value));
}

// Fills p to p+3, low half first, so -1 writes four 0xFF bytes.
BeaconBuilder& BeaconBuilder::Int32(int p, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    UInt16(p, static_cast<std::uint16_t>(u));
    return UInt16(p + 2, static_cast<std::uint16_t>(u >> 16));
}

// Writes the float's raw bit pattern, not its rounded integer value.
BeaconBuilder& BeaconBuilder::Float32(int p, float value) {
    return Int32(p, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

}  // namespace orvanta::tools
