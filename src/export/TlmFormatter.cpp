// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/TlmFormatter.h"

#include <sstream>

#include "export/SatelliteBeaconText.h"
#include "export/TerminalText.h"
#include "export/TlmReport.h"
#include "kiss/ReadingReport.h"
#include "model/Error.h"

namespace orvanta {

void TlmFormatter::OnBeacon(std::int64_t record, std::string_view, const BeaconRecord& beacon) {
    seen_ = record;
    if (record != wanted_) {
        return;
    }
    std::ostringstream report;
    TlmReport::WriteTlmReport(report, TlmReport::EntriesFor(beacon, "."));
    sink_.Text().append(report.str());
}

// A satellite's report: `name = value unit` lines, ended CR LF as the
// program's text files are. It may be shown on a terminal as well as kept,
// so the definition's and the frame's controls are escaped as the text
// format escapes them.
void TlmFormatter::OnSatelliteBeacon(std::int64_t record, std::string_view,
                                     const SatelliteBeacon& beacon) {
    seen_ = record;
    if (record == wanted_) {
        SatelliteBeaconText::AppendFieldLines(sink_.Text(), beacon.Fields, "\r\n",
                                              &TerminalText::AppendEscapedUtf8);
    }
}

void TlmFormatter::End() {
    if (seen_ < wanted_) {
        throw Error("record " + std::to_string(wanted_) + " is not there: the files hold " +
                    CountText(static_cast<std::uint64_t>(seen_), "beacon", "beacons"));
    }
}

void TlmFormatter::Flush() {
    sink_.FlushThrough();
}

}  // namespace orvanta
