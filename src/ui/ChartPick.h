// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace orvanta::ui {

// Which beacon a place on the chart's horizontal axis points at.
namespace ChartPick {

// The index of the key nearest to `key`, or -1 when none lies within
// `reach` of it (a click beside the chart's data picks nothing). Keys
// need not be sorted: reception times of several logs may run back.
// NaN keys (beacons the axis cannot place) are never picked.
int Nearest(const std::vector<double>& keys, double key, double reach);

}  // namespace ChartPick

}  // namespace orvanta::ui
