// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartAxisTitles.h"

namespace orvanta::ui {

// The key-axis title is the given time title on the time axis, or the fixed beacon title
// otherwise. The value-axis title is the unit, or the caption when the unit is empty.
ChartAxisTitles::Titles ChartAxisTitles::For(const ChartSeries& charted, bool timeAxis,
                                             const QString& timeTitle) {
    return {timeAxis ? timeTitle : QStringLiteral("Beacon (reception time)"),
            charted.Unit.isEmpty() ? charted.Caption : charted.Unit};
}

}  // namespace orvanta::ui
