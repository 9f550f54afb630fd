// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartTimeBase.h"

#include "model/UtcTime.h"

namespace orvanta::ui {

// The record's own instant is used first, and the logger's stamp text is parsed only when that
// instant is absent; milliseconds become seconds, so 1700000000500 ms gives 1700000000.5.
std::optional<double> ChartTimeBase::Reception(const BeaconRecord& record) {
    std::optional<std::int64_t> ms = record.RxUnixMs;
    if (!ms) {
        ms = UtcTime::ParseStampMs(record.RxTimeText);
    }
    if (!ms) {
        return std::nullopt;
    }
    return static_cast<double>(*ms) / 1000;
}

// A beacon with no reception time falls back to its on-board time; value_or takes its argument by
// value, so OnBoard is computed even when the reception time is used.
double ChartTimeBase::Seconds(const BeaconRecord& record) {
    return Reception(record).value_or(OnBoard(record));
}

// The equality test comes first, so an empty set of beacons (0 of 0) gets the reception title.
QString ChartTimeBase::AxisTitle(std::size_t received, std::size_t total) {
    if (received == total) {
        return QStringLiteral("Reception time (UTC)");
    }
    if (received == 0) {
        return QStringLiteral("On-board time");
    }
    return QStringLiteral("Reception time (UTC), on-board time where none");
}

}  // namespace orvanta::ui
