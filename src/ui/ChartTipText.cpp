// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartTipText.h"

namespace orvanta::ui {

// A beacon without a reception time reads "none"; the charted channel is worded like the overlays,
// which follow on lines of their own in their given order.
QString ChartTipText::Text() const {
    QString text =
        QStringLiteral("#%1\nRX Time %2\nOBC Time %3\n%4")
            .arg(QString::number(Record), RxTime.isEmpty() ? QStringLiteral("none") : RxTime,
                 ObcTime, ChartTipReading{Caption, Value, Unit}.Text());
    for (const ChartTipReading& overlay : Overlays) {
        text += QLatin1Char('\n') + overlay.Text();
    }
    return text;
}

}  // namespace orvanta::ui
