// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "cli/BeaconFormatter.h"
#include "cli/OutputSink.h"
#include "export/InfluxLineWriter.h"
#include "export/SatelliteInfluxWriter.h"
#include "net/InfluxSender.h"

namespace orvanta::cli {

// The beacons as line protocol: written to the output, or posted to a
// server. Posting, the run's end tells on `err` how many lines were sent
// and how many not, and fails when any line did not arrive.
class InfluxFormatter : public BeaconFormatter {
  public:
    InfluxFormatter(OutputSink& sink, std::string station);
    InfluxFormatter(std::unique_ptr<InfluxSender> sender, std::ostream& err, std::string station);

    void OnBeacon(std::int64_t record, std::string_view file, const BeaconRecord& beacon) override;
    void OnSatelliteBeacon(std::int64_t record, std::string_view file,
                           const SatelliteBeacon& beacon) override;
    void End() override;
    void Flush() override;

  private:
    void ShowMessages();

    InfluxLineWriter writer_;
    SatelliteInfluxWriter satelliteWriter_;
    OutputSink* sink_ = nullptr;
    std::unique_ptr<InfluxSender> sender_;
    std::ostream* err_ = nullptr;
};

}  // namespace orvanta::cli
