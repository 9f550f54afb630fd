// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "app/LiveBeacons.h"
#include "app/LiveStatus.h"
#include "app/TncAddress.h"
#include "app/TncConnection.h"
#include "live/LiveProtocol.h"
#include "model/Backoff.h"

namespace orvanta {
class LiveFrameFeeder;
class RecordingWriter;
}  // namespace orvanta

namespace orvanta::app {

// The window's live pass: the TNC's frames are recorded and decoded into the
// session's table, which then keeps the newest beacons. The recording and
// the decoder get the same bytes, arrival stamps included, so the recording
// opened later shows what was shown live. The pass begins with its first
// connection: until the TNC answers, the table and what the window shows
// of it stay as they were.
class LiveSession : public QObject {
    Q_OBJECT

  public:
    LiveSession(LiveBeacons& session, QString recordFolder, QObject* parent = nullptr);
    ~LiveSession() override;

    // Ends a session in progress first, then tries to reach the TNC. Once
    // connected, the table is emptied, numbering starts again at 1 and the
    // recording is opened (Began).
    void Start(const TncAddress& address);
    // Disconnects and closes the recording; the beacons stay in the table.
    void Stop();
    // Connected, or trying to connect.
    bool Active() const { return connection_.IsOpen(); }
    // The pass has begun: the table is the pass's.
    bool Begun() const { return feeder_ != nullptr; }
    // The waits before each attempt to reach the TNC again (ReconnectWaits
    // unless a test sets shorter ones).
    void SetReconnectWaits(Backoff waits) { connection_.SetWaits(waits); }

    // Connection, recording and what scrolled out; the window adds what the
    // operator has not seen.
    LiveStatus Status() const;
    const QString& RecordingPath() const { return recordingPath_; }

  signals:
    void StatusChanged();
    // The first connection is made and the table emptied for the pass.
    void Began();
    // Beacons were added to the table, and so many of the oldest scrolled out.
    void BeaconsArrived(int added, int scrolledOut);
    // The recording could not be written; decoding goes on.
    void RecordingFailed(const QString& message);

  private:
    QByteArray OnConnected();
    void Begin();
    void OpenRecording();
    QString RecordingFailure(const QString& reason) const;
    void OnBytes(const QByteArray& bytes, qint64 arrivalMs);
    void TakeRecordingError();
    void ReportRecordingError(const QString& reason);

    LiveBeacons& session_;
    QString recordFolder_;
    LiveProtocol protocol_ = LiveProtocol::KissTcp;
    QString recordingPath_;
    QString recordingProblem_;
    TncConnection connection_;
    QTimer syncTimer_;
    std::unique_ptr<RecordingWriter> recording_;
    std::unique_ptr<LiveFrameFeeder> feeder_;
};

}  // namespace orvanta::app
