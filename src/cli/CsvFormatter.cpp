// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CsvFormatter.h"

#include <array>

#include "decode/ObcClock.h"

namespace orvanta::cli {

void CsvFormatter::Begin() {
    static constexpr std::array<std::string_view, 4> kTimeColumns = {"record", "file", "rx time",
                                                                     "obc time"};
    if (withTimes_) {
        // With times, the four columns are put in front of the export's own.
        writer_.WriteHeader(kTimeColumns);
    } else {
        writer_.WriteHeader();
    }
}

void CsvFormatter::OnBeacon(std::int64_t record, std::string_view file,
                            const BeaconRecord& beacon) {
    if (!withTimes_) {
        writer_.WriteRecord(beacon);
        return;
    }
    // The number and the on-board time are held in locals because the fields are string_views into
    // them, which must live until WriteRecord returns.
    const std::string number = std::to_string(record);
    const std::string obc = ObcClock::IsoText(beacon.ObcSeconds);
    const std::array<std::string_view, 4> fields = {number, file, beacon.RxTimeText, obc};
    writer_.WriteRecord(beacon, fields);
}

void CsvFormatter::End() {
    writer_.Flush();
}

// Unlike End, this also flushes the stream itself, so each live piece's lines reach the output.
void CsvFormatter::Flush() {
    writer_.Flush();
    out_.flush();
}

}  // namespace orvanta::cli
