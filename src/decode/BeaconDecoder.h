// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/BeaconLength.h"
#include "model/BeaconRecord.h"

namespace orvanta {

// Turns one beacon frame into a BeaconRecord.
namespace BeaconDecoder {

inline constexpr std::size_t BeaconLength = orvanta::BeaconLength;

// frame.size() must be BeaconLength. Every field of `out` is assigned, so
// a record may be reused from beacon to beacon.
void DecodeBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText,
                  BeaconRecord& out);

// Destination and source call signs, each character sent shifted left by
// one bit (AX.25 address encoding): "DEST   -> SOURCE".
void BuildAddressLabel(std::span<const std::uint8_t> frame, std::string& out);

}  // namespace BeaconDecoder

}  // namespace orvanta
