// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LiveSession.h"

#include <QDir>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/PathText.h"
#include "live/LiveFrameFeeder.h"
#include "live/RecordingWriter.h"
#include "model/FileError.h"

namespace orvanta::app {

namespace {

// The value is milliseconds since the system clock's epoch, so 1500 gives the epoch plus 1.5 s.
std::chrono::system_clock::time_point AtMs(qint64 ms) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

// The span does not copy. It points into `bytes` and is valid only while `bytes` lives, which
// covers the whole Feed call in OnBytes.
std::span<const std::uint8_t> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

}  // namespace

LiveSession::LiveSession(LiveBeacons& session, QString recordFolder, QObject* parent)
    : QObject(parent), session_(session), recordFolder_(std::move(recordFolder)) {
    // The timer is started only in Begin and stopped in Stop before the feeder is reset, so
    // feeder_ is set whenever the timer fires. A recording error that a tick brings up is reported
    // at once.
    syncTimer_.setInterval(1000);
    connect(&syncTimer_, &QTimer::timeout, this, [this] {
        feeder_->Tick();
        TakeRecordingError();
    });
    connect(&connection_, &TncConnection::StatusChanged, this, &LiveSession::StatusChanged);
    // A stream can end before any connection began a pass, so the feeder may not exist yet.
    connect(&connection_, &TncConnection::StreamEnded, this, [this] {
        if (feeder_) {
            feeder_->EndConnection(std::chrono::system_clock::now());
        }
    });
}

LiveSession::~LiveSession() {
    blockSignals(true);  // the window listening may be half gone already
    Stop();
}

// Stop runs first so that a previous pass's recording is closed before its path and problem are
// cleared. The protocol is chosen here, but the feeder is built only on the first connection.
void LiveSession::Start(const TncAddress& address) {
    Stop();
    recordingPath_.clear();
    recordingProblem_.clear();
    protocol_ =
        address.Kind == TncAddress::Protocol::Agw ? LiveProtocol::Agwpe : LiveProtocol::KissTcp;
    // The value OnConnected returns, the feeder's greeting, goes back to the connection.
    connection_.Open(
        address, [this](const QByteArray& bytes, qint64 ms) { OnBytes(bytes, ms); },
        [this] { return OnConnected(); });
}

// Each connection starts a new stream; the first one begins the pass.
QByteArray LiveSession::OnConnected() {
    // A reconnect keeps the same feeder, so the table and the recording go on across it. Only Stop
    // ends them.
    if (!feeder_) {
        Begin();
    }
    feeder_->StartConnection();
    const std::vector<std::uint8_t> greeting = feeder_->Greeting();
    return {reinterpret_cast<const char*>(greeting.data()),
            static_cast<qsizetype>(greeting.size())};
}

void LiveSession::Begin() {
    // The table is emptied before the feeder is built on its reader. The recording is opened first
    // so the feeder gets its pointer, which is null when it could not be made.
    session_.StartLive();
    OpenRecording();
    feeder_ = std::make_unique<LiveFrameFeeder>(protocol_, session_.Reader(), recording_.get());
    syncTimer_.start();
    emit Began();
    // Said once the connection is under way: the message may wait for the operator.
    if (!recordingProblem_.isEmpty()) {
        // The message is built now, with this pass's path. Using `this` as the context drops the
        // call if the session is gone before the event loop runs it.
        QTimer::singleShot(0, this, [this, message = RecordingFailure(recordingProblem_)] {
            emit RecordingFailed(message);
        });
    }
}

// A pass that never connected recorded and decoded nothing.
void LiveSession::Stop() {
    // The connection is closed even when no pass began, which ends an attempt still in progress.
    connection_.Close();
    if (!feeder_) {
        return;
    }
    syncTimer_.stop();
    session_.Reader().Finish();
    if (recording_) {
        try {
            recording_->Close();
        } catch (const FileError& e) {
            ReportRecordingError(QString::fromStdString(e.Reason()));
        }
    }
    // The feeder was built holding recording_.get(), so it is reset before the recording to avoid
    // holding a freed writer.
    feeder_.reset();
    recording_.reset();
    // recordingPath_ is kept, so the status line can still say "recorded in".
    emit StatusChanged();
}

// Named by its start in UTC; a recording that cannot be made is reported and
// the pass is decoded all the same.
void LiveSession::OpenRecording() {
    const QString name =
        QString::fromStdString(RecordingWriter::FileNameFor(std::chrono::system_clock::now()));
    recordingPath_ = QDir(recordFolder_).filePath(name);
    // The exports are named after this path even when the writer below cannot be made.
    session_.SetCurrentInputFile(recordingPath_);
    std::error_code ignored;  // a folder that cannot be made is reported by the writer
    std::filesystem::create_directories(PathText::ToBytes(recordFolder_), ignored);
    try {
        recording_ = std::make_unique<RecordingWriter>(PathText::ToBytes(recordingPath_));
    } catch (const FileError& e) {
        recordingProblem_ = QString::fromStdString(e.Reason());
    }
}

// The counts are read before and after the feed. Arrived going from 10 to 13 and ScrolledOut from
// 2 to 4 emit BeaconsArrived(3, 2), and when nothing was added no signal is emitted.
void LiveSession::OnBytes(const QByteArray& bytes, qint64 arrivalMs) {
    const std::int64_t before = session_.Arrived();
    const std::int64_t scrolledBefore = session_.ScrolledOut();
    feeder_->Feed(Bytes(bytes), AtMs(arrivalMs));
    TakeRecordingError();
    // A stream error from the feeder drops the connection, with the feeder's reason.
    if (!feeder_->StreamError().empty()) {
        connection_.Drop(QString::fromStdString(feeder_->StreamError()));
    }
    if (const std::int64_t added = session_.Arrived() - before; added > 0) {
        emit BeaconsArrived(static_cast<int>(added),
                            static_cast<int>(session_.ScrolledOut() - scrolledBefore));
    }
}

void LiveSession::TakeRecordingError() {
    if (const auto failure = feeder_->TakeRecordingError()) {
        ReportRecordingError(QString::fromStdString(failure->Reason()));
    }
}

void LiveSession::ReportRecordingError(const QString& reason) {
    // The latest reason replaces any earlier one, and while it is set Status reports "not
    // recording" instead of the path.
    recordingProblem_ = reason;
    emit RecordingFailed(RecordingFailure(reason));
    emit StatusChanged();
}

QString LiveSession::RecordingFailure(const QString& reason) const {
    return QStringLiteral(
               "The recording %1 could not be written:\n%2\nDecoding goes on without it.")
        .arg(PathText::Readable(recordingPath_), reason);
}

LiveStatus LiveSession::Status() const {
    // Unseen stays 0 here, and the window fills it in.
    LiveStatus status;
    status.Connection = connection_.State();
    status.ScrolledOut = session_.ScrolledOut();
    status.RecordingProblem = recordingProblem_;
    status.Recording = PathText::Readable(recordingPath_);
    return status;
}

}  // namespace orvanta::app
