// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output/FormattingSink.h"

#include "decode/BeaconDecoder.h"

namespace orvanta::cli {

// Wraps the time text in a Reception with no Unix time and no observers, so both entry points
// share one decoding path.
void FormattingSink::OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) {
    OnReceivedBeacon(frame, Reception{rxTimeText, std::nullopt, {}});
}

void FormattingSink::OnReceivedBeacon(std::span<const std::uint8_t> frame, const Reception& rx) {
    if (satellite_ != nullptr) {
        formatter_.OnSatelliteBeacon(++records_, file_, {rx, satellite_->Parsed(frame)});
        return;
    }
    // The reception time and observers are set after decoding, overwriting what the previous
    // beacon left in the reused record.
    BeaconDecoder::DecodeBeacon(frame, rx.Text, record_);
    record_.RxUnixMs = rx.UnixMs;
    record_.Observers.assign(rx.Observers.begin(), rx.Observers.end());
    formatter_.OnBeacon(++records_, file_, record_);
}

}  // namespace orvanta::cli
