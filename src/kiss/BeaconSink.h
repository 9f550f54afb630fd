// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orvanta {

// Receives every beacon frame the reader finds, with the reception time
// stamp that was current when it came.
class BeaconSink {
  public:
    virtual ~BeaconSink() = default;
    virtual void OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) = 0;
};

}  // namespace orvanta
