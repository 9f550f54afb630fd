// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "kiss/KissLogReader.h"
#include "kiss/ReadingReport.h"
#include "live/LiveProtocol.h"
#include "live/ReconnectWaits.h"
#include "live/TncAddress.h"
#include "model/Backoff.h"

namespace orvanta::cli {

// orvanta-decode's live input from a TNC over TCP, KISS or AGWPE: decodes
// the frames as they come, keeps the recording when one is asked for, and
// with `Reconnect` follows the TNC through restarts, telling each change of
// the connection on standard error, until Ctrl-C.
class TncInput {
  public:
    struct Settings {
        LiveProtocol Protocol = LiveProtocol::KissTcp;
        TncAddress Address;
        bool Reconnect = false;
        std::string RecordingFile;       // empty: nothing recorded
        Backoff Waits = ReconnectWaits;  // between attempts, with Reconnect
    };

    // `tell` gets each line for standard error: the connection's changes
    // (with Reconnect) and a recording's failure.
    using Tell = std::function<void(const std::string& line)>;

    TncInput(Settings settings, Tell tell)
        : settings_(std::move(settings)), tell_(std::move(tell)) {}

    // Returns when the TNC closes the connection (without Reconnect) or on
    // Ctrl-C; throws ReadError when the TNC cannot be reached or understood.
    // A recording that cannot be written is reported once and decoding goes on.
    ReadingReport Read(KissLogReader& reader, const std::function<void()>& afterPiece);

    bool RecordingFailed() const { return recordingFailed_; }

  private:
    void ReportRecordingError(const std::string& path, const std::string& reason);

    Settings settings_;
    Tell tell_;
    bool recordingFailed_ = false;
};

}  // namespace orvanta::cli
