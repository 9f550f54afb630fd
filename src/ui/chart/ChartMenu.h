// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;

namespace orvanta::ui {

class ChannelChart;

// The chart's right-click menu, as every window with a chart offers it:
// the time axis, saving the chart as a picture, and the chart in a window
// of its own. What each entry does is the window's to connect.
struct ChartMenu {
    QAction* Time = nullptr;  // checkable, in step with the window's "T"
    QAction* Save = nullptr;
    QAction* Window = nullptr;

    // Adds the entries to the chart's plot, in the order the menu shows them.
    static ChartMenu AddTo(ChannelChart& chart);
};

}  // namespace orvanta::ui
