// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta::ui {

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

}  // namespace orvanta::ui
