// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InfluxFormatter.h"

#include "model/Error.h"

namespace orvanta::cli {

// Writing to a sink leaves sender_ and err_ null; each method returns on the sink path before
// reaching them.
InfluxFormatter::InfluxFormatter(OutputSink& sink, std::string station)
    : writer_(station), satelliteWriter_(station), sink_(&sink) {}

// The posting form leaves sink_ null, so every call takes the sender path and reports through
// err_.
InfluxFormatter::InfluxFormatter(std::unique_ptr<InfluxSender> sender, std::ostream& err,
                                 std::string station)
    : writer_(station), satelliteWriter_(station), sender_(std::move(sender)), err_(&err) {}

// A sink gets the line in its text, then Written; posting adds a line only when Append returns
// true, then shows the sender's messages.
void InfluxFormatter::OnBeacon(std::int64_t, std::string_view, const BeaconRecord& beacon) {
    if (sink_ != nullptr) {
        writer_.Append(sink_->Text(), beacon);
        sink_->Written();
        return;
    }
    std::string line;
    if (writer_.Append(line, beacon)) {
        sender_->Add(std::move(line));
    }
    ShowMessages();
}

void InfluxFormatter::OnSatelliteBeacon(std::int64_t, std::string_view,
                                        const SatelliteBeacon& beacon) {
    if (sink_ != nullptr) {
        satelliteWriter_.Append(sink_->Text(), beacon.Fields, beacon.Rx.UnixMs);
        sink_->Written();
        return;
    }
    std::string line;
    if (satelliteWriter_.Append(line, beacon.Fields, beacon.Rx.UnixMs)) {
        sender_->Add(std::move(line));
    }
    ShowMessages();
}

// The summary follows Finish's last messages; any unsent line then throws, after the summary is
// written.
void InfluxFormatter::End() {
    if (sender_ == nullptr) {
        return;
    }
    const InfluxSender::Counts counts = sender_->Finish();
    ShowMessages();
    *err_ << "orvanta-decode: " << sender_->Target().ShownUrl() << ": " << counts.sent
          << " lines sent, " << counts.unsent << " not sent\n";
    if (counts.unsent != 0) {
        throw Error("not every line reached the database");
    }
}

// Posting has nothing to flush here; only waiting messages are shown.
void InfluxFormatter::Flush() {
    if (sink_ != nullptr) {
        sink_->FlushThrough();
        return;
    }
    ShowMessages();
}

void InfluxFormatter::ShowMessages() {
    for (const auto& message : sender_->TakeMessages()) {
        *err_ << "orvanta-decode: " << message << std::endl;
    }
}

}  // namespace orvanta::cli
