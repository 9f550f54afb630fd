// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/BeaconFormatter.h"
#include "export/OutputSink.h"

namespace orvanta {

// For reading in a terminal: a heading line per beacon, then its channels
// two to a line as in the TLM report.
class TextFormatter : public BeaconFormatter {
  public:
    explicit TextFormatter(OutputSink& sink) : sink_(sink) {}

    void OnBeacon(std::int64_t record, std::string_view file, const BeaconRecord& beacon) override;
    void OnSatelliteBeacon(std::int64_t record, std::string_view file,
                           const SatelliteBeacon& beacon) override;
    void Flush() override;

  private:
    OutputSink& sink_;
};

}  // namespace orvanta
