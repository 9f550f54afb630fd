// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

#include "ui/ChartTipReading.h"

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
    // The channels drawn over the charted one, a line each, in legend order.
    QVector<ChartTipReading> Overlays;

    QString Text() const;
};

}  // namespace orvanta::ui
