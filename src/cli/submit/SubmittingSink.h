// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/submit/SubmitWorker.h"
#include "kiss/BeaconSink.h"

namespace orvanta::cli {

// Hands each beacon on to the output and to the frame database.
class SubmittingSink : public BeaconSink {
  public:
    SubmittingSink(BeaconSink& output, SubmitWorker& submitter)
        : output_(output), submitter_(submitter) {}

    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) override {
        OnReceivedBeacon(frame, Reception{rxTimeText, std::nullopt, {}});
    }
    void OnReceivedBeacon(std::span<const std::uint8_t> frame, const Reception& rx) override {
        output_.OnReceivedBeacon(frame, rx);
        submitter_.Submit(frame, rx.UnixMs);
    }

  private:
    BeaconSink& output_;
    SubmitWorker& submitter_;
};

}  // namespace orvanta::cli
