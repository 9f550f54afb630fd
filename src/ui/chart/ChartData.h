// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>
#include <cstddef>
#include <optional>
#include <vector>

#include "decode/ObcClock.h"
#include "model/BeaconRecord.h"

// What the history chart draws and says, without any widget: the channels
// it charts, where each beacon stands on the time axis, the points a line
// runs through, which beacon a place on the axis points at, and the hover
// text of a beacon.
namespace orvanta::ui {

// One channel drawn in the history chart: one value per row.
struct ChartSeries {
    QString Caption;
    QString Unit;  // empty for a channel without one
    QVector<double> Values;

    // "caption (unit)", or the bare caption, as the chart's title names it.
    QString Legend() const {
        return Unit.isEmpty() ? Caption : QStringLiteral("%1 (%2)").arg(Caption, Unit);
    }
};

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

// Where the chart's time line breaks: between passes the satellite is out
// of sight, and a line across that silence would invent values.
namespace ChartGaps {

// Beacons further apart than this belong to different passes.
inline constexpr double PassGapSeconds = 5 * 60;

// The indices i of `sortedTimes` where more than `maxGap` seconds lie
// between times i - 1 and i, so the line stops before i.
std::vector<std::size_t> BreaksBefore(const std::vector<double>& sortedTimes,
                                      double maxGap = PassGapSeconds);

}  // namespace ChartGaps

// What a line of the history chart is drawn through.
namespace ChartLineData {

// The points of a line in drawing order; a NaN value leaves it open there.
struct LinePoints {
    QVector<double> Keys;
    QVector<double> Values;
};

// On the row axis the points in row order. On the time axis they run in
// the order of time (logs read together need not), and the line breaks
// where a pass ends; a beacon without a key is left out.
LinePoints Points(const std::vector<double>& keys, const std::vector<double>& values,
                  bool timeAxis);

// The points with a value but no neighbour with one: a line through them
// draws nothing, so they are drawn as dots.
LinePoints Lone(const LinePoints& line);

}  // namespace ChartLineData

// Which beacon a place on the chart's horizontal axis points at.
namespace ChartPick {

// The index of the key nearest to `key`, or -1 when none lies within
// `reach` of it (a click beside the chart's data picks nothing). Keys
// need not be sorted: reception times of several logs may run back.
// NaN keys (beacons the axis cannot place) are never picked.
int Nearest(const std::vector<double>& keys, double key, double reach);

}  // namespace ChartPick

// One channel's value in the chart's hover text: "caption: value unit".
struct ChartTipReading {
    QString Caption;
    QString Value;  // as its grid box shows it
    QString Unit;   // empty for a channel without one

    QString Text() const {
        return QStringLiteral("%1: %2").arg(
            Caption, Unit.isEmpty() ? Value : Value + QLatin1Char(' ') + Unit);
    }
};

// The hover text of one beacon in the history chart, in the words of the
// window's information line.
struct ChartTipText {
    int Record = 0;  // counted from 1, as the navigator shows it
    QString RxTime;  // empty when the log had no time stamp before the beacon
    QString ObcTime;
    QString Caption;
    QString Value;  // as its grid box shows it
    QString Unit;
    // The channels drawn over the charted one, a line each, in legend order.
    QVector<ChartTipReading> Overlays;

    QString Text() const;
};

}  // namespace orvanta::ui
