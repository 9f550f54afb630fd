// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <utility>
#include <vector>

// The history chart's axes without any widget: the stretch of the
// horizontal axis shown, its labels and ticks (rows or time), and the
// value axes' ranges and units.
namespace orvanta::ui {

// A stretch of the chart's horizontal axis, in its own units (rows or
// seconds).
struct KeyRange {
    double Low = 0;
    double High = 0;

    double Span() const { return High - Low; }
    bool Contains(double key) const { return key >= Low && key <= High; }
    friend bool operator==(const KeyRange&, const KeyRange&) = default;
};

// One labelled tick of the chart's time axis, in seconds since 1970 UTC.
struct TimeTick {
    double Seconds = 0;
    QString Label;

    friend bool operator==(const TimeTick&, const TimeTick&) = default;
};

// Label and tick spacing of the history chart's category axis.
namespace ChartAxisSpacing {

inline constexpr int ManualAbove = 40;

// Above 40 rows every k-th row is labelled, k = rows / 40 rounded half
// to even (41 gives 1, 100 gives 2, 140 gives 4); 0 means automatic.
int RowsPerLabel(int rows);

// Automatic spacing: the smallest step at which labels of the given
// width do not run into each other on an axis of the given length.
int AutomaticRowsPerLabel(int rows, double labelWidth, double axisLength);

}  // namespace ChartAxisSpacing

// The labels of the chart's row axis.
namespace ChartRowLabels {

// A beacon's label: the time of day it was received, or its number (from 1)
// when it has no reception time, so a chart of beacons without times (a
// list of hex frames) still tells them apart.
QString Label(const QString& receivedAt, int row);

}  // namespace ChartRowLabels

// Date-time ticks of the chart's time axis (UTC): at round steps of the
// clock, as many as fit, labelled with the time of day and, where a day
// begins on the axis, with the date under it.
namespace ChartTimeTicks {

// The smallest round step, in seconds (1 s, 2 s, 5 s, ... 1 h, 2 h, ...
// 1 day, 2 days, a week, ...), that puts at most `maxTicks` ticks on a
// span of `span` seconds.
double Step(double span, int maxTicks);
// The ticks of `range` (seconds since 1970), at whole multiples of the
// step, so they stand on round times of day.
std::vector<TimeTick> Ticks(KeyRange range, int maxTicks);

}  // namespace ChartTimeTicks

// The value axis of the chart: it spans the values shown, so a zoom into a
// quiet stretch shows its detail.
namespace ChartValueRange {

// Low and high end of the value axis for the values whose key lies in
// `visible`; NaN and infinities do not count. Bars grow from zero, so
// their axis always holds it. A little room is left above and below;
// without any value the axis shows around zero.
std::pair<double, double> Of(const std::vector<double>& keys, const std::vector<double>& values,
                             KeyRange visible, bool bars);

}  // namespace ChartValueRange

// Which value axis each charted channel is drawn against: channels of one
// unit share an axis, so their values compare at a glance; the first
// channel's unit has the left axis, every further unit one on the right.
namespace ChartUnitAxes {

// For each unit in order, 0 for the left axis or 1, 2, ... for the right
// axes in the order their units first appear. An empty unit is a unit
// of its own (counters and flags).
std::vector<int> Assign(const std::vector<QString>& units);

}  // namespace ChartUnitAxes

}  // namespace orvanta::ui
