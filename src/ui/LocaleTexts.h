// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <string>
#include <string_view>

#include "model/CalendarDateTime.h"

namespace orvanta::ui {

// Texts made in the user's locale: the decimal separator of the value
// boxes and the on-board time in the short date and long time form.
class LocaleTexts {
  public:
    explicit LocaleTexts(QLocale locale = QLocale()) : locale_(std::move(locale)) {}

    std::string DecimalSeparator() const { return locale_.decimalPoint().toStdString(); }

    // The date alone at midnight, as the general date-time form does. The
    // on-board clock has no zone, so the long time is shown without one.
    QString DateTimeText(const CalendarDateTime& t) const;

    // Texts of the satellite and the logger are Windows-1252 bytes.
    static QString FromWindows1252(std::string_view bytes);
    // And back, for the report; a character the code page lacks becomes "?".
    static std::string ToWindows1252(const QString& text);

  private:
    QLocale locale_;
};

}  // namespace orvanta::ui
