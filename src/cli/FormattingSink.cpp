// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FormattingSink.h"

#include "decode/BeaconDecoder.h"

namespace orvanta::cli {

// Each frame is decoded into the one reused record_, then handed on with records_ pre-incremented
// and the current file.
void FormattingSink::OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) {
    BeaconDecoder::DecodeBeacon(frame, rxTimeText, record_);
    formatter_.OnBeacon(++records_, file_, record_);
}

}  // namespace orvanta::cli
