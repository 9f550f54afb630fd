// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "export/BeaconFormatter.h"
#include "export/InfluxLineWriter.h"
#include "export/OutputSink.h"
#include "export/SatelliteInfluxWriter.h"

namespace orvanta {

// The beacons as line protocol: written to the output, or handed line by
// line to a time series database's client.
class InfluxFormatter : public BeaconFormatter {
  public:
    // Takes the lines instead of the output.
    class Lines {
      public:
        virtual ~Lines() = default;
        virtual void Add(std::string line) = 0;
        // After each beacon and each piece of a live input: what the
        // sending has to say is said.
        virtual void Tell() {}
        // Throws Error when not every line arrived.
        virtual void End() {}
    };

    // `runStartMs` (Unix milliseconds) stamps a defined satellite's beacons
    // that have no reception time (see SatelliteInfluxWriter).
    InfluxFormatter(OutputSink& sink, std::string station, std::int64_t runStartMs);
    InfluxFormatter(std::unique_ptr<Lines> lines, std::string station, std::int64_t runStartMs);

    void OnBeacon(std::int64_t record, std::string_view file, const BeaconRecord& beacon) override;
    void OnSatelliteBeacon(std::int64_t record, std::string_view file,
                           const SatelliteBeacon& beacon) override;
    void End() override;
    void Flush() override;

  private:
    // Where a line appended to `line` goes.
    void Hand(std::string& line, bool appended);

    InfluxLineWriter writer_;
    SatelliteInfluxWriter satelliteWriter_;
    OutputSink* sink_ = nullptr;
    std::unique_ptr<Lines> lines_;
};

}  // namespace orvanta
