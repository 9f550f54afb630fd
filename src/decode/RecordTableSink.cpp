// SPDX-License-Identifier: GPL-3.0-or-later
#include "decode/RecordTableSink.h"

#include "decode/BeaconDecoder.h"

namespace orvanta {

// A frame is decoded only into a record that Append hands out; when Append returns null, nothing
// is decoded here.
void RecordTableSink::OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) {
    if (BeaconRecord* record = table_.Append()) {
        BeaconDecoder::DecodeBeacon(frame, rxTimeText, *record);
    }
}

}  // namespace orvanta
