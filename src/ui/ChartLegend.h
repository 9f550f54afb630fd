// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCustomPlot;

namespace orvanta::ui {

// The chart's legend, in a row of its own above the plot: inside the plot
// it covered the first beacons, whatever the axis.
namespace ChartLegend {

// Shows the legend's entries (added by the caller) above the plot in as
// many columns as fit, or hides it and gives its row back to the plot.
void Place(QCustomPlot& plot, bool shown);

}  // namespace ChartLegend

}  // namespace orvanta::ui
