// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

#include "live/LiveState.h"

namespace orvanta::app {

// What the status line says of a live session: the connection first, in the
// words the command line uses too, so the operator always sees it, then what
// arrived while the view stood still.
struct LiveStatus {
    LiveState Connection;
    std::int64_t Unseen = 0;  // beacons after the one on screen
    std::int64_t ScrolledOut = 0;
    QString RecordingProblem;  // empty while the recording is written
    QString Recording;         // the recording's path; empty when there is none

    // "connected to 127.0.0.1:8001 · recording to /rec/….kss · 3 new
    // beacons", "127.0.0.1:8001: reconnecting in 4 s (Connection refused)
    // · recording to /rec/….kss", "disconnected · recorded in /rec/….kss".
    QString Text() const;
};

}  // namespace orvanta::app
