// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "definition/SatelliteFrames.h"
#include "export/BeaconFormatter.h"
#include "kiss/BeaconSink.h"
#include "model/BeaconRecord.h"

namespace orvanta::cli {

// Decodes each beacon into one reused record and hands it to the formatter,
// so a run of any length needs the memory of one beacon. With a satellite
// defined by data, its frames give the parsed beacon instead.
class FormattingSink : public BeaconSink {
  public:
    explicit FormattingSink(BeaconFormatter& formatter,
                            definition::SatelliteFrames* satellite = nullptr)
        : formatter_(formatter), satellite_(satellite) {}

    void SetFile(std::string file) { file_ = std::move(file); }
    std::int64_t Records() const { return records_; }

    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) override;
    void OnReceivedBeacon(std::span<const std::uint8_t> frame, const Reception& rx) override;

  private:
    BeaconFormatter& formatter_;
    definition::SatelliteFrames* satellite_;
    BeaconRecord record_;
    std::string file_;
    std::int64_t records_ = 0;
};

}  // namespace orvanta::cli
