// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ValueBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/LineEditTextArea.h"
#include "ui/ValueElision.h"

namespace orvanta::ui {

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
    // The style's contents rectangle, less the text margins, is the width the text may take, and
    // Fit trims whole_ to that width.
    const QRect inner = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int width = LineEditTextArea(inner, textMargins()).width();
    const QFontMetrics metrics(font());
    const QString shown = ValueElision::Fit(
        whole_, width, [&metrics](const QString& t) { return metrics.horizontalAdvance(t); });
    setText(shown);
    // After setText the cursor stands at the end; putting it back at 0 keeps the beginning and the
    // ellipsis in view.
    setCursorPosition(0);
    // When nothing was cut, an empty tooltip means none shows.
    setToolTip(shown == whole_ ? QString() : whole_);
}

void ValueBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // A new width can fit more or less of whole_, so the shown text is fitted again.
    ShowFitted();
}

void ValueBox::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // Either change alters text widths or the contents rectangle, so the fit no longer holds.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        ShowFitted();
    }
}

}  // namespace orvanta::ui
