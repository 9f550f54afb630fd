// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace orvanta::app {

// What the status line says of a live session: the connection first, so the
// operator always sees it, then what arrived while the view stood still.
struct LiveStatus {
    enum class Connection { Disconnected, Connecting, Connected, Reconnecting };

    Connection State = Connection::Disconnected;
    QString HostPort;
    int RetrySeconds = 0;
    QString Reason;           // why the last connection ended or failed
    std::int64_t Unseen = 0;  // beacons after the one on screen
    std::int64_t ScrolledOut = 0;
    QString RecordingProblem;  // empty while the recording is written

    // "connected to 127.0.0.1:8001 · 3 new beacons", "reconnecting in 4 s
    // (Connection refused)", "disconnected".
    QString Text() const;
};

}  // namespace orvanta::app
