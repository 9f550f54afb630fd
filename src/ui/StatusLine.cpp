// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatusLine.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/LineEditTextArea.h"
#include "ui/MiddleElision.h"

namespace orvanta::ui {

StatusLine::StatusLine(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    // Each change of text redoes the tooltip and repaints, since the elision depends on the text.
    connect(this, &QLineEdit::textChanged, this, &StatusLine::UpdateTip);
}

QRect StatusLine::TextArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The style's contents rect, passed with the text margins to LineEditTextArea, gives the width
    // the elision must fit.
    const QRect inner = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return LineEditTextArea(inner, textMargins());
}

QString StatusLine::ShownText() const {
    const QFontMetrics metrics(font());
    // Widths are measured in the line's own font, so a font change alters what fits.
    return MiddleElision::Fit(text(), TextArea().width(), [&metrics](const QString& t) {
        return metrics.horizontalAdvance(t);
    });
}

void StatusLine::UpdateTip() {
    // The tooltip is set only when the shown text differs from the text, that is when it was
    // elided; a fitting text clears it.
    setToolTip(ShownText() == text() ? QString() : text());
    update();
}

// Only an elided text is drawn here, on the line's own background.
void StatusLine::paintEvent(QPaintEvent* event) {
    const QString shown = ShownText();
    // With focus, or when nothing is elided, the line edit draws as usual, so the cursor and
    // scrolling work on the whole text.
    if (hasFocus() || shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(font());
    painter.drawText(TextArea(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    UpdateTip();
}

void StatusLine::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // Font and style changes alter the measured widths and the text area, so the elision and
    // tooltip are redone.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        UpdateTip();
    }
}

}  // namespace orvanta::ui
