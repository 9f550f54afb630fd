// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "definition/FrameParser.h"
#include "export/InfluxPointTimes.h"

namespace orvanta {

// One line protocol line per beacon of a satellite defined by data:
// measurement "orvanta", tags "satellite" (the definition's meta id) and
// "station" (when known), the fields as SatelliteBeaconText writes them,
// and the reception time, each beacon under one stamp a point of its own.
// A beacon without a reception time has no time in its line, so the
// database stamps it on arrival.
class SatelliteInfluxWriter {
  public:
    // `station` is UTF-8; empty leaves the tag out.
    explicit SatelliteInfluxWriter(std::string station = {});

    // Appends the beacon's line with its "\n"; false (nothing appended) for a
    // beacon without a single field the format can carry.
    bool Append(std::string& out, definition::FrameParser& beacon,
                std::optional<std::int64_t> rxUnixMs);

  private:
    std::string station_;  // escaped ",station=…" or empty
    InfluxPointTimes times_;
};

}  // namespace orvanta
