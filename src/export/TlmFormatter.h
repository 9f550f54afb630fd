// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/BeaconFormatter.h"
#include "export/OutputSink.h"

namespace orvanta {

// The TLM report of one record of the run.
class TlmFormatter : public BeaconFormatter {
  public:
    // Only the record numbered `wanted` is reported; every other record only moves `seen_`.
    TlmFormatter(OutputSink& sink, std::int64_t wanted) : sink_(sink), wanted_(wanted) {}

    void OnBeacon(std::int64_t record, std::string_view file, const BeaconRecord& beacon) override;
    void OnSatelliteBeacon(std::int64_t record, std::string_view file,
                           const SatelliteBeacon& beacon) override;
    void End() override;
    void Flush() override;

  private:
    OutputSink& sink_;
    std::int64_t wanted_;
    // The number of the latest record handed in; End() throws when it stays below `wanted_`,
    // because the input ended before that record.
    std::int64_t seen_ = 0;
};

}  // namespace orvanta
