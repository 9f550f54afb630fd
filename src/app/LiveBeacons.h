// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

#include "kiss/KissLogReader.h"

namespace orvanta::app {

// Where a live pass puts its beacons: the built-in beacon's record table or
// the table of a satellite defined by data.
class LiveBeacons {
  public:
    virtual ~LiveBeacons() = default;
    // A live session: no beacons, the newest kept, the reader fed in pieces.
    virtual void StartLive() = 0;
    virtual KissLogReader& Reader() = 0;
    // The recording, which the exports are then named after.
    virtual void SetCurrentInputFile(const QString& path) = 0;
    // Beacons taken since StartLive, and how many of them scrolled out.
    virtual std::int64_t Arrived() const = 0;
    virtual std::int64_t ScrolledOut() const = 0;
    // Beacons in the table now, which the navigator steps through.
    virtual int Held() const = 0;
};

}  // namespace orvanta::app
