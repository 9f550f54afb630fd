// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartTipText.h"

namespace orvanta::ui {

QString ChartTipText::Text() const {
    const QString value = Unit.isEmpty() ? Value : Value + QLatin1Char(' ') + Unit;
    return QStringLiteral("#%1\nRX Time %2\nOBC Time %3\n%4: %5")
        .arg(QString::number(Record), RxTime.isEmpty() ? QStringLiteral("none") : RxTime, ObcTime,
             Caption, value);
}

}  // namespace orvanta::ui
