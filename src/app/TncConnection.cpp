// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TncConnection.h"

#include <QDateTime>

namespace orvanta::app {

namespace {
// Qt buffers at most this much: a flooding TNC waits in its socket instead
// of in the window's memory.
constexpr qint64 kReadBuffer = 1024 * 1024;
}  // namespace

TncConnection::TncConnection(QObject* parent) : QObject(parent), socket_(this), retry_(this) {
    socket_.setReadBufferSize(kReadBuffer);
    retry_.setInterval(1000);
    connect(&retry_, &QTimer::timeout, this, &TncConnection::Tick);
    connect(&socket_, &QTcpSocket::connected, this, &TncConnection::OnConnected);
    connect(&socket_, &QTcpSocket::readyRead, this, &TncConnection::ReadPiece);
    connect(&socket_, &QTcpSocket::disconnected, this,
            [this] { OnLost(QStringLiteral("closed by the TNC")); });
    connect(&socket_, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError) { OnLost(socket_.errorString()); });
}

void TncConnection::Open(const TncAddress& address, Receiver receiver, Greeting greeting) {
    Close();
    address_ = address;
    receiver_ = std::move(receiver);
    greeting_ = std::move(greeting);
    status_ = LiveStatus{};
    status_.HostPort = address.HostPort();
    reconnect_.Reset();
    open_ = true;
    Connect();
}

void TncConnection::Close() {
    const bool wasOpen = open_;
    open_ = false;
    retry_.stop();
    socket_.abort();
    if (wasOpen) {
        emit StreamEnded();
        SetState(LiveStatus::Connection::Disconnected);
    }
}

void TncConnection::Connect() {
    SetState(LiveStatus::Connection::Connecting);
    socket_.abort();
    socket_.connectToHost(address_.Host, address_.Port);
}

void TncConnection::OnConnected() {
    reconnect_.Reset();
    status_.Reason.clear();
    if (greeting_) {
        socket_.write(greeting_());
    }
    SetState(LiveStatus::Connection::Connected);
}

// Both "disconnected" and "errorOccurred" may come for one loss; the first
// one schedules the next attempt, the second finds it scheduled.
void TncConnection::OnLost(const QString& reason) {
    if (!open_ || status_.State == LiveStatus::Connection::Reconnecting) {
        return;
    }
    while (socket_.bytesAvailable() > 0) {  // what came before the loss is still the operator's
        receiver_(socket_.read(PieceSize), QDateTime::currentMSecsSinceEpoch());
    }
    emit StreamEnded();
    status_.Reason = reason;
    status_.RetrySeconds = static_cast<int>(reconnect_.NextDelay().count());
    socket_.abort();
    retry_.start();
    SetState(LiveStatus::Connection::Reconnecting);
}

void TncConnection::Tick() {
    if (--status_.RetrySeconds > 0) {
        emit StatusChanged();
        return;
    }
    retry_.stop();
    Connect();
}

// One bounded piece per event, so painting and clicks get their turn
// whatever the TNC sends.
void TncConnection::ReadPiece() {
    readScheduled_ = false;
    if (!open_) {
        return;
    }
    const QByteArray piece = socket_.read(PieceSize);
    if (!piece.isEmpty() && receiver_) {
        receiver_(piece, QDateTime::currentMSecsSinceEpoch());
    }
    if (socket_.bytesAvailable() > 0 && !readScheduled_) {
        readScheduled_ = true;
        QTimer::singleShot(0, this, &TncConnection::ReadPiece);
    }
}

void TncConnection::SetState(LiveStatus::Connection state) {
    status_.State = state;
    emit StatusChanged();
}

}  // namespace orvanta::app
