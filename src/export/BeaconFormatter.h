// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "definition/FrameParser.h"
#include "kiss/BeaconSink.h"
#include "model/BeaconRecord.h"

namespace orvanta {

// A beacon of a satellite defined by data: its fields, held by the parser
// until the next beacon, and when and by whom it was received.
struct SatelliteBeacon {
    const Reception& Rx;
    definition::FrameParser& Fields;
};

// Writes the decoded beacons of a run in one output format.
class BeaconFormatter {
  public:
    virtual ~BeaconFormatter() = default;
    virtual void Begin() {}
    // `record` counts from 1 over the whole run; `file` is the path as given.
    virtual void OnBeacon(std::int64_t record, std::string_view file,
                          const BeaconRecord& beacon) = 0;
    // The same with `--satellite`: every format writes a satellite's fields.
    virtual void OnSatelliteBeacon(std::int64_t record, std::string_view file,
                                   const SatelliteBeacon& beacon) = 0;
    // Ends the output; throws Error when the run cannot give what was asked for.
    virtual void End() {}
    // Hands everything formatted so far to the output, for live inputs.
    virtual void Flush() = 0;
};

}  // namespace orvanta
