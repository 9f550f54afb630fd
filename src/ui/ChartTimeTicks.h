// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "ui/KeyRange.h"
#include "ui/TimeTick.h"

namespace orvanta::ui {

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

}  // namespace orvanta::ui
