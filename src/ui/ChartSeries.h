// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

namespace orvanta::ui {

// One channel drawn in the history chart: one value per row.
struct ChartSeries {
    QString Caption;
    QString Unit;  // empty for a channel without one
    QVector<double> Values;

    // "caption (unit)", or the bare caption, as the chart's title names it.
    QString Legend() const {
        return Unit.isEmpty() ? Caption : QStringLiteral("%1 (%2)").arg(Caption, Unit);
    }
};

}  // namespace orvanta::ui
