// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "definition/FrameParser.h"
#include "export/InfluxFieldTypes.h"
#include "export/InfluxPointTimes.h"

namespace orvanta {

// One line protocol line per beacon of a satellite defined by data:
// measurement "orvanta", tags "satellite" (the definition's meta id, left
// out when it is empty, as a tag cannot be), "station" (when known) and
// "time_source", the fields under their keys (InfluxFieldKeys::ForFields)
// and types (InfluxFieldTypes), and a time of the beacon's own. The
// database keeps one point per series and time, and gives a line without a
// time the moment it arrives, the same for a whole batch, so every line
// carries its time:
// - "rx": the reception time, each beacon under one stamp in a nanosecond
//   of its own in reading order (InfluxPointTimes);
// - "run": without a reception time (hex lists, exports without times, a
//   log before its first stamp) the program knows no time of the beacon:
//   the run's start, each such beacon a nanosecond after the one before.
class SatelliteInfluxWriter {
  public:
    // `station` is UTF-8; empty leaves the tag out. `runStartMs` is when
    // the run began (Unix milliseconds).
    explicit SatelliteInfluxWriter(std::string station = {}, std::int64_t runStartMs = 0);

    // Appends the beacon's line with its "\n"; false (nothing appended) for a
    // beacon without a single field the format can carry.
    bool Append(std::string& out, definition::FrameParser& beacon,
                std::optional<std::int64_t> rxUnixMs);

  private:
    // The keys and types of the definition's fields, made at its first beacon.
    void Prepare(const definition::Definition& satellite);
    // The field set; false when no field is left, as a line needs one.
    bool AppendFields(std::string& out, definition::FrameParser& beacon);

    std::string station_;  // escaped ",station=…" or empty
    std::int64_t runStartNs_;
    std::int64_t unstamped_ = 0;  // beacons so far without a reception time
    InfluxPointTimes times_;
    const definition::Definition* satellite_ = nullptr;
    std::string tags_;               // ",satellite=…" and the station
    std::vector<std::string> keys_;  // escaped, each followed by "="
    std::vector<InfluxFieldType> types_;
    std::string fields_;  // the line's field set, before its tags are known
};

}  // namespace orvanta
