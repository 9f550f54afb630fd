// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/ChannelCatalogue.h"

namespace orvanta {

// One decoded beacon: the 76 calibrated channel values and its three texts.
// Texts are single-byte (Windows-1252) strings, as the satellite and the
// ground station's logger wrote them.
struct BeaconRecord {
    std::array<double, ChannelCatalogue::Count> Values{};
    std::string AddressLabel;              // "DEST   -> SOURCE"
    std::int32_t ObcSeconds = 0;           // on-board clock, seconds since 2000-01-01 12:00:00
    std::string RxTimeText;                // reception time stamp current when the beacon was read
    std::optional<std::int64_t> RxUnixMs;  // the same instant in ms since 1970 UTC, when known
    std::vector<std::string> Observers;    // stations that heard it, when the input names them

    friend bool operator==(const BeaconRecord&, const BeaconRecord&) = default;
};

}  // namespace orvanta
