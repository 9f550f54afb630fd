// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/InfluxFormatter.h"

namespace orvanta {

InfluxFormatter::InfluxFormatter(OutputSink& sink, std::string station, std::int64_t runStartMs)
    : writer_(station), satelliteWriter_(station, runStartMs), sink_(&sink) {}

InfluxFormatter::InfluxFormatter(std::unique_ptr<Lines> lines, std::string station,
                                 std::int64_t runStartMs)
    : writer_(station), satelliteWriter_(station, runStartMs), lines_(std::move(lines)) {}

// With a sink, the line goes straight into the sink's text and Written is called even when nothing
// was appended. Otherwise the line is built alone and passed to Hand.
void InfluxFormatter::OnBeacon(std::int64_t, std::string_view, const BeaconRecord& beacon) {
    if (sink_ != nullptr) {
        writer_.Append(sink_->Text(), beacon);
        sink_->Written();
        return;
    }
    std::string line;
    Hand(line, writer_.Append(line, beacon));
}

void InfluxFormatter::OnSatelliteBeacon(std::int64_t, std::string_view,
                                        const SatelliteBeacon& beacon) {
    if (sink_ != nullptr) {
        satelliteWriter_.Append(sink_->Text(), beacon.Fields, beacon.Rx.UnixMs);
        sink_->Written();
        return;
    }
    std::string line;
    Hand(line, satelliteWriter_.Append(line, beacon.Fields, beacon.Rx.UnixMs));
}

// Tell runs after every beacon, whether or not it had a line, so the lines' receiver hears from
// each beacon in turn.
void InfluxFormatter::Hand(std::string& line, bool appended) {
    if (appended) {
        lines_->Add(std::move(line));
    }
    lines_->Tell();
}

// Only the lines have an End; with a sink there is nothing to close here.
void InfluxFormatter::End() {
    if (lines_ != nullptr) {
        lines_->End();
    }
}

// Without a sink, a flush is one more Tell to the lines.
void InfluxFormatter::Flush() {
    if (sink_ != nullptr) {
        sink_->FlushThrough();
        return;
    }
    lines_->Tell();
}

}  // namespace orvanta
