// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "export/InfluxPointTimes.h"
#include "model/BeaconRecord.h"

namespace orvanta {

// One line of the time series database's line protocol per beacon:
// measurement "orvanta"; tags "satellite" (the source call sign of the
// beacon's address), "station" (the receiving station's call sign, when
// known) and "time_source"; one float field per channel named by
// InfluxFieldKeys; the time in nanoseconds, each beacon's its own (see
// InfluxPointTimes), so one writer follows the beacons of a run in reading
// order. Every value is written as a float, counters too, so a field never
// changes type from one beacon to the next (the database refuses that);
// values without a finite number are left out of the line.
class InfluxLineWriter {
  public:
    static constexpr std::string_view Measurement = "orvanta";

    // `station` is UTF-8; empty leaves the tag out.
    explicit InfluxLineWriter(std::string station = {});

    // Appends the beacon's line with its "\n". A beacon without a single
    // finite value has no line: nothing is appended and the answer is false.
    bool Append(std::string& out, const BeaconRecord& beacon);
    void Write(std::ostream& out, const BeaconRecord& beacon);

    // The field keys in channel order.
    const std::vector<std::string>& FieldKeys() const { return keys_; }

    // The source call sign of an address line "DEST   -> SOURCE", as UTF-8.
    static std::string SatelliteOf(std::string_view addressLabel);

  private:
    std::vector<std::string> keys_;  // escaped, each followed by "="
    std::string station_;            // escaped ",station=…" or empty
    InfluxPointTimes times_;
};

}  // namespace orvanta
