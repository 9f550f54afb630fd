// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orvanta {

// The addresses at the start of an AX.25 frame (no flag, no KISS byte), as
// most CubeSats send their beacons: destination, source and up to eight
// repeaters of seven bytes each, a call sign of six characters shifted left
// one bit (padded with blanks) and a byte of the SSID, whose lowest bit
// marks the last address. A frame of another protocol (CSP, a bare payload)
// is told apart by the same rules: it would need six upper-case letters,
// digits or blanks shifted left and an address chain that ends.
namespace Ax25Address {

struct Addresses {
    std::string Destination;  // "CQ", "CQ-1": the call sign, with its SSID when not 0
    std::string Source;
};

// The frame's destination and source when it begins with a well-formed
// address field followed by at least a control byte; nothing otherwise.
std::optional<Addresses> Read(std::span<const std::uint8_t> frame);

}  // namespace Ax25Address

}  // namespace orvanta
