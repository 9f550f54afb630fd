// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TncConnection.h"

#include <QDateTime>
#include <algorithm>

namespace orvanta::app {

namespace {
// Qt buffers at most this much: a flooding TNC waits in its socket instead
// of in the window's memory.
constexpr qint64 kReadBuffer = 1024 * 1024;

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// How long until the countdown's next whole second, so the status line steps
// "in 3 s", "in 2 s" on time, or until the attempt when less is left.
milliseconds NextTick(milliseconds left) {
    const milliseconds part = left % std::chrono::seconds(1);
    return part > milliseconds(0) ? part : std::min(left, milliseconds(std::chrono::seconds(1)));
}

}  // namespace

TncConnection::TncConnection(QObject* parent) : QObject(parent), socket_(this), retry_(this) {
    socket_.setReadBufferSize(kReadBuffer);
    retry_.setSingleShot(true);
    retry_.setTimerType(Qt::PreciseTimer);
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
    state_ = LiveState{};
    state_.HostPort = address.HostPort().toStdString();
    waits_.Reset();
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
        state_.Reason.clear();  // the operator ended it
        SetState(LiveState::Kind::Disconnected);
    }
}

void TncConnection::Connect() {
    SetState(LiveState::Kind::Connecting);
    socket_.abort();
    socket_.connectToHost(address_.Host, address_.Port);
}

void TncConnection::OnConnected() {
    waits_.Reset();
    state_.Reason.clear();
    if (greeting_) {
        socket_.write(greeting_());
    }
    SetState(LiveState::Kind::Connected);
}

// Both "disconnected" and "errorOccurred" may come for one loss; the first
// one schedules the next attempt, the second finds it scheduled.
void TncConnection::OnLost(const QString& reason) {
    if (!open_ || state_.What == LiveState::Kind::Reconnecting) {
        return;
    }
    while (socket_.bytesAvailable() > 0) {  // what came before the loss is still the operator's
        receiver_(socket_.read(PieceSize), QDateTime::currentMSecsSinceEpoch());
    }
    emit StreamEnded();
    state_.Reason = reason.toStdString();
    state_.Delay = waits_.NextDelay();
    retryAt_ = steady_clock::now() + state_.Delay;
    socket_.abort();
    retry_.start(NextTick(state_.Delay));
    SetState(LiveState::Kind::Reconnecting);
}

void TncConnection::Tick() {
    const auto left = std::chrono::ceil<milliseconds>(retryAt_ - steady_clock::now());
    if (left > milliseconds(0)) {
        state_.Delay = left;
        retry_.start(NextTick(left));
        emit StatusChanged();
        return;
    }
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

void TncConnection::SetState(LiveState::Kind what) {
    state_.What = what;
    emit StatusChanged();
}

}  // namespace orvanta::app
