// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/BeaconFormatter.h"
#include "export/CsvWriter.h"

namespace orvanta {

// The CSV export with "." as decimal separator; with times, four columns in
// front: record, file, reception time and on-board time.
class CsvFormatter : public BeaconFormatter {
  public:
    // With a satellite defined by data, its field names head the columns.
    CsvFormatter(std::ostream& out, bool withTimes,
                 const definition::Definition* satellite = nullptr)
        : out_(out), writer_(out, "."), withTimes_(withTimes), satellite_(satellite) {}

    void Begin() override;
    void OnBeacon(std::int64_t record, std::string_view file, const BeaconRecord& beacon) override;
    void OnSatelliteBeacon(std::int64_t record, std::string_view file,
                           const SatelliteBeacon& beacon) override;
    void End() override;
    void Flush() override;

  private:
    void HandOnSatelliteText();

    std::ostream& out_;
    CsvWriter writer_;
    bool withTimes_;
    const definition::Definition* satellite_;
    std::string satelliteText_;  // a satellite's lines, handed on in blocks
};

}  // namespace orvanta
