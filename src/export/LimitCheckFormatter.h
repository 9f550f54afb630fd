// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <ostream>

#include "export/BeaconFormatter.h"
#include "limits/LimitTable.h"

namespace orvanta {

// The automated check after a pass: passes every beacon on to the output's
// formatter and reports each value beyond its red limits on `err`, with the
// beacon's record number and reception time.
class LimitCheckFormatter : public BeaconFormatter {
  public:
    LimitCheckFormatter(std::unique_ptr<BeaconFormatter> output, const LimitTable& limits,
                        std::ostream& err)
        : output_(std::move(output)), limits_(limits), err_(err) {}

    bool FoundRed() const { return foundRed_; }

    void Begin() override { output_->Begin(); }
    void OnBeacon(std::int64_t record, std::string_view file, const BeaconRecord& beacon) override;
    void OnSatelliteBeacon(std::int64_t record, std::string_view file,
                           const SatelliteBeacon& beacon) override;
    void End() override { output_->End(); }
    void Flush() override { output_->Flush(); }

  private:
    void ReportUnjudged(std::int64_t record, std::string_view rxTimeText, std::string_view name);
    void BeginReport(std::int64_t record, std::string_view rxTimeText);
    void ReportLine(std::int64_t record, std::string_view rxTimeText, std::string_view name,
                    double value, std::string_view unit, LimitState state, double limit);
    void Report(std::int64_t record, const BeaconRecord& beacon, std::size_t channel,
                LimitState state);

    std::unique_ptr<BeaconFormatter> output_;
    const LimitTable& limits_;
    std::ostream& err_;
    bool foundRed_ = false;
};

}  // namespace orvanta
