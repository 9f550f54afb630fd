// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/LiveFrameFeeder.h"

#include "kiss/KissFraming.h"
#include "kiss/TimeStampRule.h"
#include "live/AgwRequest.h"
#include "live/ArrivalStamp.h"

namespace orvanta {

// Sets the per-connection state for the first connection, so the feeder is ready for Feed without
// a separate StartConnection call.
LiveFrameFeeder::LiveFrameFeeder(LiveProtocol protocol, KissLogReader& reader,
                                 RecordingWriter* recording)
    : protocol_(protocol), reader_(reader), recording_(recording), kiss_(MaxFrame) {
    StartConnection();
}

std::vector<std::uint8_t> LiveFrameFeeder::Greeting() const {
    // KISS over TCP needs no request, so the vector is empty and sending it sends nothing.
    return protocol_ == LiveProtocol::Agwpe ? AgwRequest::Greeting() : std::vector<std::uint8_t>{};
}

void LiveFrameFeeder::StartConnection() {
    kiss_.Start();
    agw_.Reset();
    // A KISS server never sends anything but frames, so it counts as answered from the start;
    // AGWPE waits for OnMessage.
    answered_ = protocol_ == LiveProtocol::KissTcp;
    tncStamps_ = false;
}

void LiveFrameFeeder::Feed(std::span<const std::uint8_t> bytes, Time arrival) {
    // Every frame the splitter or parser completes within this piece gets this one arrival time.
    arrival_ = arrival;
    if (protocol_ == LiveProtocol::KissTcp) {
        kiss_.Feed(bytes, *this);
    } else {
        agw_.Feed(bytes, *this);
    }
}

void LiveFrameFeeder::EndConnection(Time arrival) {
    arrival_ = arrival;
    if (protocol_ == LiveProtocol::KissTcp) {
        // Finish hands on a KISS frame cut off by the end, with the end time as its arrival; the
        // AGWPE parser is only reset, dropping what it held.
        kiss_.Finish(*this);
    }
    StartConnection();
}

void LiveFrameFeeder::OnMessage(const AgwHeader& header, std::span<const std::uint8_t> data) {
    // Any message, not only a raw frame, shows that the server is there.
    answered_ = true;
    // A raw frame's data is one port and command byte and the radio frame
    // without its checksum: a KISS data frame as it stands.
    if (header.DataKind == AgwRequest::RawFrame && !data.empty()) {
        Pass(data);
    }
}

// A frame longer than MaxFrame is passed on as its beginning: it can never
// be a beacon.
void LiveFrameFeeder::OnFrame(std::span<const std::uint8_t> frame, std::size_t) {
    Pass(frame);
}

void LiveFrameFeeder::Pass(std::span<const std::uint8_t> frame) {
    ++frames_;
    // A frame that is itself a TNC stamp sets tncStamps_ before the check below, so it never gets
    // an arrival stamp of its own.
    const bool isStamp = TimeStampRule::IsTimeStamp(frame, frame.size()) ||
                         TimeStampRule::BinaryStampText(frame, frame.size()).has_value();
    // Sticky until StartConnection: one stamp from the TNC stops arrival stamps for the rest of
    // the connection.
    tncStamps_ = tncStamps_ || isStamp;
    // out_ is reused for every frame; after clearing it holds the optional stamp frame and then
    // the frame, both KISS-encoded.
    out_.clear();
    if (!tncStamps_) {
        const ArrivalStamp::Frame stamp = ArrivalStamp::For(arrival_);
        KissFrameEncoder::Append(out_, stamp);
        ++arrivalStamps_;
    }
    KissFrameEncoder::Append(out_, frame);
    // The recording and the reader are given the same out_ bytes.
    Record();
    reader_.Feed(out_);
}

void LiveFrameFeeder::Record() {
    if (recording_ == nullptr || !recording_->IsOpen()) {
        return;
    }
    try {
        recording_->Append(out_, std::chrono::steady_clock::now());
    } catch (const FileError& e) {
        // Kept, not thrown, so decoding goes on; the writer has closed itself by then, so later
        // Record calls return early.
        recordingError_ = e;
    }
}

void LiveFrameFeeder::Tick() {
    if (recording_ == nullptr) {
        return;
    }
    try {
        recording_->SyncIfDue(std::chrono::steady_clock::now());
    } catch (const FileError& e) {
        recordingError_ = e;
    }
}

std::optional<FileError> LiveFrameFeeder::TakeRecordingError() {
    // Moving leaves the member engaged, so the reset is what makes each error taken only once.
    std::optional<FileError> error = std::move(recordingError_);
    recordingError_.reset();
    return error;
}

}  // namespace orvanta
