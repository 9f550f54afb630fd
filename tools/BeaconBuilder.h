// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orvanta::tools {

// Builds a 187-byte beacon frame field by field. Positions count from 1,
// position 1 being the KISS command byte, as in the beacon format.
class BeaconBuilder {
  public:
    using Bytes = std::array<std::uint8_t, 187>;

    BeaconBuilder();

    // Six-character call signs, blank-padded, each character shifted left
    // one bit as AX.25 addresses are sent.
    BeaconBuilder& Address(std::string_view destination, std::string_view source);
    BeaconBuilder& Byte(int p, std::uint8_t value);
    BeaconBuilder& UInt16(int p, std::uint16_t value);
    BeaconBuilder& Int16(int p, std::int16_t value);
    BeaconBuilder& Int32(int p, std::int32_t value);
    BeaconBuilder& Float32(int p, float value);
    BeaconBuilder& ObcSeconds(std::int32_t seconds) { return Int32(24, seconds); }

    const Bytes& Frame() const { return bytes_; }

  private:
    void CallSign(int p, std::string_view call);

    Bytes bytes_{};
};

}  // namespace orvanta::tools
