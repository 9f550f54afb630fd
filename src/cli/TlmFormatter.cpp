// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TlmFormatter.h"

#include <sstream>

#include "export/TlmReport.h"

namespace orvanta::cli {

// Only the record numbered wanted_ is written; seen_ keeps the number of the last record passed
// in, for End.
void TlmFormatter::OnBeacon(std::int64_t record, std::string_view, const BeaconRecord& beacon) {
    seen_ = record;
    if (record != wanted_) {
        return;
    }
    std::ostringstream report;
    TlmReport::WriteTlmReport(report, TlmReport::EntriesFor(beacon, "."));
    sink_.Text().append(report.str());
}

bool TlmFormatter::End(std::string& error) {
    // For example, asking for record 12 when the files end at record 9 gives "record 12 is not
    // there: the files hold 9 beacons".
    if (seen_ < wanted_) {
        error = "record " + std::to_string(wanted_) + " is not there: the files hold " +
                std::to_string(seen_) + (seen_ == 1 ? " beacon" : " beacons");
        return false;
    }
    return true;
}

void TlmFormatter::Flush() {
    sink_.FlushThrough();
}

}  // namespace orvanta::cli
