// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

namespace orvanta::ui {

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

}  // namespace orvanta::ui
