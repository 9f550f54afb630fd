// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input/TncInput.h"

#include <memory>

#include "cli/input/LiveInput.h"
#include "live/LiveFrameFeeder.h"
#include "live/RecordingWriter.h"
#include "live/TncClient.h"
#include "model/FileError.h"

namespace orvanta::cli {

// A recording failure sets recordingFailed_ and is told to the user; the read itself goes on.
void TncInput::ReportRecordingError(const std::string& path, const std::string& reason) {
    recordingFailed_ = true;
    tell_(path + ": " + reason + "; decoding goes on unrecorded");
}

ReadingReport TncInput::Read(KissLogReader& reader, const std::function<void()>& afterPiece) {
    std::unique_ptr<RecordingWriter> recording;
    // An empty RecordingFile means no recording. A file that cannot be opened is reported, and the
    // feeder then gets a null writer.
    if (!settings_.RecordingFile.empty()) {
        try {
            recording = std::make_unique<RecordingWriter>(settings_.RecordingFile);
        } catch (const FileError& e) {
            ReportRecordingError(e.Path(), e.Reason());
        }
    }
    LiveFrameFeeder feeder(settings_.Protocol, reader, recording.get());
    // Write errors are kept by the feeder and collected here, after each piece and each state
    // change, so they are reported close to when they happened.
    const auto takeRecordingError = [&] {
        if (auto e = feeder.TakeRecordingError()) {
            ReportRecordingError(e->Path(), e->Reason());
        }
    };
    TncClient::Callbacks callbacks;
    // The client stops once the interrupt flag is set.
    callbacks.StopRequested = [] { return LiveInput::InterruptScope::Interrupted(); };
    callbacks.AfterPiece = [&] {
        afterPiece();
        takeRecordingError();
    };
    callbacks.StateChanged = [&](const LiveState& state) {
        takeRecordingError();
        // State changes are told only when reconnecting is on.
        if (settings_.Reconnect) {
            tell_(state.Text());
        }
    };
    // Start runs before the client feeds bytes, and Finish runs only after Run returns.
    reader.Start();
    TncClient client(settings_.Address, settings_.Reconnect, feeder, callbacks, settings_.Waits);
    client.Run();
    // A failure to close the recording is reported rather than thrown, so the reading report is
    // still returned.
    if (recording) {
        try {
            recording->Close();
        } catch (const FileError& e) {
            ReportRecordingError(e.Path(), e.Reason());
        }
    }
    ReadingReport report = reader.Finish();
    // Called once more after Finish, so output from the final frames is passed on.
    afterPiece();
    return report;
}

}  // namespace orvanta::cli
