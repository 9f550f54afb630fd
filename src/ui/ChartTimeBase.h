// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <optional>

#include "decode/ObcClock.h"
#include "model/BeaconRecord.h"

namespace orvanta::ui {

// Where a beacon stands on the chart's time axis: its reception time (UTC),
// or, for a beacon the log gave no time stamp, its on-board time, which is
// the best the record knows of when it was sent.
namespace ChartTimeBase {

// The reception time, from the record's instant or else from its
// logger's time stamp text; none when neither is known.
std::optional<double> Reception(const BeaconRecord& record);
// The on-board time in seconds since 1970.
inline double OnBoard(const BeaconRecord& record) {
    return static_cast<double>(ObcClock::UnixSeconds(record.ObcSeconds));
}
double Seconds(const BeaconRecord& record);
// The axis title for `received` beacons with a reception time out of `total`.
QString AxisTitle(std::size_t received, std::size_t total);

}  // namespace ChartTimeBase

}  // namespace orvanta::ui
