// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LocaleTexts.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include "model/Windows1252.h"

namespace orvanta::ui {

QString LocaleTexts::DateTimeText(const CalendarDateTime& t) const {
    const QDate date(t.Year, t.Month, t.Day);
    const QString dateText = locale_.toString(date, QLocale::ShortFormat);
    if (t.IsMidnight()) {
        return dateText;
    }
    // The zone specifier, one or more "t" with any space before it, is cut from the locale's long
    // time format. For example, "HH:mm:ss t" becomes "HH:mm:ss", and trimmed() drops space left at
    // the ends.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    QString timeFormat = locale_.timeFormat(QLocale::LongFormat);
    timeFormat.remove(zone);
    return dateText + QLatin1Char(' ') +
           locale_.toString(QTime(t.Hour, t.Minute, t.Second), timeFormat.trimmed());
}

// Each byte maps to exactly one UTF-16 unit through the code-page table, so the text has as many
// characters as there are bytes, and the reserve matches that.
QString LocaleTexts::FromWindows1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char b : bytes) {
        text.append(
            QChar(static_cast<char16_t>(Windows1252::CodePoint(static_cast<unsigned char>(b)))));
    }
    return text;
}

// Each QChar becomes one byte, with '?' wherever the code page has no byte for it, so the result
// is as long as the text.
std::string LocaleTexts::ToWindows1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        bytes.push_back(static_cast<char>(Windows1252::Byte(c.unicode()).value_or('?')));
    }
    return bytes;
}

}  // namespace orvanta::ui
