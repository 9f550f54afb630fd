// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace orvanta::ui {

// How many columns the legend's entries take in the row above the chart.
namespace ChartLegendColumns {

// The most columns (at least one) in which entries of `widths`, placed row
// by row, fit `available` pixels: each column as wide as its widest entry,
// `spacing` pixels between columns.
int Fitting(const std::vector<int>& widths, int spacing, int available);

}  // namespace ChartLegendColumns

}  // namespace orvanta::ui
