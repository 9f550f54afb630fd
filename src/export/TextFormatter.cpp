// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/TextFormatter.h"

#include "export/TerminalText.h"

#include "decode/ObcClock.h"
#include "export/SatelliteBeaconText.h"
#include "export/TlmReport.h"

namespace orvanta {

void TextFormatter::OnBeacon(std::int64_t record, std::string_view, const BeaconRecord& beacon) {
    std::string& text = sink_.Text();
    text.append("#").append(std::to_string(record));
    text.append("  RX ");
    if (beacon.RxTimeText.empty()) {
        text.append("-");
    } else {
        TerminalText::AppendEscaped(text, beacon.RxTimeText);
    }
    text.append("  OBC ").append(ObcClock::IsoText(beacon.ObcSeconds)).append("  ");
    TerminalText::AppendEscaped(text, beacon.AddressLabel);
    text.append("\n");
    const auto entries = TlmReport::EntriesFor(beacon, ".");
    for (std::size_t i = 0; i < entries.size(); i += 2) {
        text.append(TlmReport::PairLine(entries[i], entries[i + 1])).append("\n");
    }
    text.append("\n");
    sink_.Written();
}

// The heading line, then `name = value unit` for each field the beacon has.
// The definition's texts and the frame's are UTF-8, kept whole but for
// their controls; the reception time is the logger's, single bytes.
void TextFormatter::OnSatelliteBeacon(std::int64_t record, std::string_view,
                                      const SatelliteBeacon& beacon) {
    std::string& text = sink_.Text();
    text.append("#").append(std::to_string(record));
    text.append("  RX ");
    if (beacon.Rx.Text.empty()) {
        text.append("-");
    } else {
        TerminalText::AppendEscaped(text, beacon.Rx.Text);
    }
    text.append("  ");
    TerminalText::AppendEscapedUtf8(text, beacon.Fields.Satellite().id);
    text.append("\n");
    SatelliteBeaconText::AppendFieldLines(text, beacon.Fields, "\n",
                                          &TerminalText::AppendEscapedUtf8);
    text.append("\n");
    sink_.Written();
}

void TextFormatter::Flush() {
    sink_.FlushThrough();
}

}  // namespace orvanta
