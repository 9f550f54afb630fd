// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvanta::ui {

// What the live-follow presenter asks of the window showing the pass.
class LiveFollowView {
  public:
    virtual ~LiveFollowView() = default;

    // The pass has connected: the grid and chart start afresh on the first
    // channel, the navigator on the table as it now is.
    virtual void ShowNewPass() = 0;
    virtual void RefreshNavigator() = 0;
    virtual void RedrawChart() = 0;
    // The oldest rows scrolled out of the table; the chart's zoom and marker
    // move with the rows they showed.
    virtual void ShiftChartRows(int rows) = 0;
    // A pass replaces the files being opened: they are read no further.
    virtual void StopOpen() = 0;
    // The start notes still in the status line, which the pass's status
    // carries on from here.
    virtual QString TakeStartNotes() = 0;
};

}  // namespace orvanta::ui
