// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kiss/KissFraming.h"
#include "kiss/KissLogReader.h"
#include "live/AgwMessageHandler.h"
#include "live/AgwStreamParser.h"
#include "live/LiveProtocol.h"
#include "live/RecordingWriter.h"
#include "model/FileError.h"

namespace orvanta {

// The heart of a live session, free of any I/O of its own: takes the bytes a
// TNC sends, with the time they arrived, finds the frames in them (KISS or
// AGWPE) and hands each frame to the KISS log reader and to the recording.
//
// Both get the very same KISS bytes: the frame, and before each frame the
// TNC did not stamp itself a 0x09 stamp of its arrival time. So a recording
// read again gives the beacons, values and reception times that were shown
// live. Once the TNC has sent a time stamp of its own (text or 0x09) on a
// connection, its stamps take precedence and no more arrival stamps are
// written on that connection, so two clocks are never mixed.
//
// The caller owns the reader (Start() before the first byte, Finish() at the
// end) and the recording, which may be absent; it calls Tick() now and then
// so the recording is synced even when nothing arrives.
class LiveFrameFeeder : private FrameHandler, private AgwMessageHandler {
  public:
    using Time = std::chrono::system_clock::time_point;
    // Frames up to this length are recorded whole, whatever their content;
    // a longer KISS frame is recorded as its first MaxFrame bytes. No TNC
    // sends such frames, but a recording should hold what came.
    static constexpr std::size_t MaxFrame = AgwStreamParser::MaxDataLength;

    LiveFrameFeeder(LiveProtocol protocol, KissLogReader& reader,
                    RecordingWriter* recording = nullptr);

    // What the client sends right after connecting (AGWPE: raw monitoring on,
    // then the version request); nothing for KISS.
    std::vector<std::uint8_t> Greeting() const;

    // A new connection begins: the TNC's own stamping is forgotten.
    void StartConnection();
    void Feed(std::span<const std::uint8_t> bytes, Time arrival);
    // The connection ended: a KISS frame it cut off is handed on as it came
    // (it is no beacon then); an unfinished AGWPE message is dropped.
    void EndConnection(Time arrival);
    // Syncs the recording when that is due.
    void Tick();

    // True once the server has spoken on this connection: for AGWPE its
    // first message (normally the version answer, which also says that raw
    // monitoring is on); for KISS, from the start of the connection.
    bool ServerAnswered() const { return answered_; }
    // Why the stream cannot be followed any further (AGWPE out of step);
    // empty while it can. The connection must then be opened anew.
    const std::string& StreamError() const { return agw_.Error(); }
    // A recording failure not yet taken; the recording is closed by then.
    std::optional<FileError> TakeRecordingError();

    std::uint64_t Frames() const { return frames_; }
    std::uint64_t ArrivalStamps() const { return arrivalStamps_; }

  private:
    void OnFrame(std::span<const std::uint8_t> frame, std::size_t length) override;
    void OnMessage(const AgwHeader& header, std::span<const std::uint8_t> data) override;
    void Pass(std::span<const std::uint8_t> frame);
    void Record();

    LiveProtocol protocol_;
    KissLogReader& reader_;
    RecordingWriter* recording_;
    KissFrameSplitter kiss_;
    AgwStreamParser agw_;
    Time arrival_{};
    bool answered_ = false;
    bool tncStamps_ = false;
    std::vector<std::uint8_t> out_;
    std::optional<FileError> recordingError_;
    std::uint64_t frames_ = 0;
    std::uint64_t arrivalStamps_ = 0;
};

}  // namespace orvanta
