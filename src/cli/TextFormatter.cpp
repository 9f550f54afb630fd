// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextFormatter.h"

#include "decode/ObcClock.h"
#include "export/TlmReport.h"

namespace orvanta::cli {

// Writes a header line with the record number, the reception time or "-", the OBC time and the
// address label, then the entries two to a line, then a blank line between beacons.
void TextFormatter::OnBeacon(std::int64_t record, std::string_view, const BeaconRecord& beacon) {
    std::string& text = sink_.Text();
    text.append("#").append(std::to_string(record));
    text.append("  RX ").append(beacon.RxTimeText.empty() ? "-" : beacon.RxTimeText);
    text.append("  OBC ").append(ObcClock::IsoText(beacon.ObcSeconds));
    text.append("  ").append(beacon.AddressLabel).append("\n");
    const auto entries = TlmReport::EntriesFor(beacon, ".");
    for (std::size_t i = 0; i < entries.size(); i += 2) {
        text.append(TlmReport::PairLine(entries[i], entries[i + 1])).append("\n");
    }
    text.append("\n");
    sink_.Written();
}

// Plain text has nothing to finish or check at the end, so End always succeeds and leaves the
// error untouched.
bool TextFormatter::End(std::string&) {
    return true;
}

void TextFormatter::Flush() {
    sink_.FlushThrough();
}

}  // namespace orvanta::cli
