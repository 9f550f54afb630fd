// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <functional>

#include "app/TncAddress.h"
#include "live/LiveState.h"
#include "live/ReconnectWaits.h"
#include "model/Backoff.h"

namespace orvanta::app {

// A TNC connection on the window's event loop: it never blocks, reads in
// bounded pieces, and after a refused or lost connection tries again by
// itself (ReconnectWaits: 1 s, doubling to 30 s, unless a test sets shorter
// waits) until Close(). The status counts the wait down in whole seconds.
class TncConnection : public QObject {
    Q_OBJECT

  public:
    // A piece of the TNC's byte stream and the time its last byte arrived
    // (milliseconds since 1970, UTC).
    using Receiver = std::function<void(const QByteArray& bytes, qint64 arrivalMs)>;
    // Called on each new connection, before any byte of it; returns the
    // bytes to send first (AGWPE asks for raw monitoring there).
    using Greeting = std::function<QByteArray()>;

    explicit TncConnection(QObject* parent = nullptr);

    void Open(const TncAddress& address, Receiver receiver, Greeting greeting = {});
    void Close();
    // Gives up the current connection (a stream out of step) and tries again
    // after the usual wait.
    void Drop(const QString& reason) { OnLost(reason); }
    bool IsOpen() const { return open_; }
    // The waits between attempts from now on.
    void SetWaits(Backoff waits) { waits_ = waits; }

    // The connection part of the status line.
    const LiveState& State() const { return state_; }

    static constexpr qint64 PieceSize = 64 * 1024;

  signals:
    void StatusChanged();
    // A connection ended (reset, closed by the TNC): whatever the stream held
    // of an unfinished frame is void.
    void StreamEnded();

  private:
    void Connect();
    void OnConnected();
    void OnLost(const QString& reason);
    void ReadPiece();
    void Tick();
    void SetState(LiveState::Kind what);

    QTcpSocket socket_;
    QTimer retry_;  // the countdown's ticks, each at a whole second before the next attempt
    std::chrono::steady_clock::time_point retryAt_;
    TncAddress address_;
    Receiver receiver_;
    Greeting greeting_;
    LiveState state_;
    Backoff waits_ = ReconnectWaits;
    bool open_ = false;
    bool readScheduled_ = false;
};

}  // namespace orvanta::app
