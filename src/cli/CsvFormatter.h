// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/BeaconFormatter.h"
#include "export/CsvWriter.h"

namespace orvanta::cli {

// The CSV export with "." as decimal separator; with times, four columns in
// front: record, file, reception time and on-board time.
class CsvFormatter : public BeaconFormatter {
  public:
    CsvFormatter(std::ostream& out, bool withTimes)
        : out_(out), writer_(out, "."), withTimes_(withTimes) {}

    void Begin() override;
    void OnBeacon(std::int64_t record, std::string_view file, const BeaconRecord& beacon) override;
    void End() override;
    void Flush() override;

  private:
    std::ostream& out_;
    CsvWriter writer_;
    bool withTimes_;
};

}  // namespace orvanta::cli
