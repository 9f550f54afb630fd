// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

#include "ui/KeyRange.h"

namespace orvanta::ui {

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

}  // namespace orvanta::ui
