// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ValueBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/ValueElision.h"

namespace orvanta::ui {

namespace {

// The line edit's own margin on each side of its text and its cursor's width.
constexpr int kInnerMargin = 2;
constexpr int kCursorWidth = 1;

}  // namespace

ValueBox::ValueBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
}

void ValueBox::SetWholeText(const QString& text) {
    whole_ = text;
    ShowFitted();
}

void ValueBox::ShowFitted() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect inner = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    const int width =
        inner.width() - margins.left() - margins.right() - 2 * kInnerMargin - kCursorWidth;
    const QFontMetrics metrics(font());
    const QString shown = ValueElision::Fit(
        whole_, width, [&metrics](const QString& t) { return metrics.horizontalAdvance(t); });
    setText(shown);
    setCursorPosition(0);
    setToolTip(shown == whole_ ? QString() : whole_);
}

void ValueBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    ShowFitted();
}

void ValueBox::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        ShowFitted();
    }
}

}  // namespace orvanta::ui
