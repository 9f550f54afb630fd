// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvanta::ui {

// The hover text of one beacon in the history chart, in the words of the
// window's information line.
struct ChartTipText {
    int Record = 0;  // counted from 1, as the navigator shows it
    QString RxTime;  // empty when the log had no time stamp before the beacon
    QString ObcTime;
    QString Caption;
    QString Value;  // as its grid box shows it
    QString Unit;

    QString Text() const;
};

}  // namespace orvanta::ui
