// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvanta::ui {

// One channel's value in the chart's hover text: "caption: value unit".
struct ChartTipReading {
    QString Caption;
    QString Value;  // as its grid box shows it
    QString Unit;   // empty for a channel without one

    QString Text() const {
        return QStringLiteral("%1: %2").arg(
            Caption, Unit.isEmpty() ? Value : Value + QLatin1Char(' ') + Unit);
    }
};

}  // namespace orvanta::ui
