// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/CsvFormatter.h"

#include <array>

#include "decode/ObcClock.h"
#include "export/SatelliteBeaconText.h"

namespace orvanta {

// With a satellite, the header goes into satelliteText_ rather than the writer's buffer, and it
// has three time columns instead of four because a satellite has no on-board time; the early
// return means the channel captions are never written for it.
void CsvFormatter::Begin() {
    static constexpr std::array<std::string_view, 4> kTimeColumns = {"record", "file", "rx time",
                                                                     "obc time"};
    if (satellite_ != nullptr) {
        if (withTimes_) {
            for (std::string_view column : {"record", "file", "rx time"}) {
                CsvWriter::AppendCell(satelliteText_, column);
            }
        }
        SatelliteBeaconText::AppendCsvHeader(satelliteText_, *satellite_);
        return;
    }
    if (withTimes_) {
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
    // The four cells follow kTimeColumns in order: the record number, the file, the reception time
    // and the on-board time as ObcClock::IsoText gives it.
    const std::string number = std::to_string(record);
    const std::string obc = ObcClock::IsoText(beacon.ObcSeconds);
    const std::array<std::string_view, 4> fields = {number, file, beacon.RxTimeText, obc};
    writer_.WriteRecord(beacon, fields);
}

// A satellite has no on-board time the program knows: its leading columns
// are the record, the file and the reception time.
void CsvFormatter::OnSatelliteBeacon(std::int64_t record, std::string_view file,
                                     const SatelliteBeacon& beacon) {
    if (withTimes_) {
        CsvWriter::AppendCell(satelliteText_, std::to_string(record));
        CsvWriter::AppendCell(satelliteText_, file);
        CsvWriter::AppendCell(satelliteText_, beacon.Rx.Text);
    }
    SatelliteBeaconText::AppendCsvRow(satelliteText_, beacon.Fields);
    // A satellite's rows are handed to the stream in blocks of at least 256 KiB, so a long run
    // does not hold every row in memory.
    if (satelliteText_.size() >= 256 * 1024) {
        HandOnSatelliteText();
    }
}

void CsvFormatter::HandOnSatelliteText() {
    // This writes straight to out_, bypassing writer_'s buffer; End and Flush empty writer_ first,
    // so its text reaches the stream ahead of the satellite text.
    out_.write(satelliteText_.data(), static_cast<std::streamsize>(satelliteText_.size()));
    satelliteText_.clear();
}

void CsvFormatter::End() {
    writer_.Flush();
    HandOnSatelliteText();
}

void CsvFormatter::Flush() {
    writer_.Flush();
    HandOnSatelliteText();
    // Only Flush pushes the stream itself on, so a live input's lines reach the reader; End leaves
    // that to the stream's owner.
    out_.flush();
}

}  // namespace orvanta
