// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BottomRow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "ui/DesignedForm.h"
#include "ui/NavigatorTextFit.h"
#include "ui/StatusLine.h"
#include "ui/Twips.h"
#include "ui/WindowColors.h"
#include "ui/WindowFonts.h"

namespace orvanta::ui {

namespace {

using DesignedForm::kBottomRowTop;
using WindowColors::Paint;

// Takes a widget already made, a StatusLine among them, and returns it so the caller can place it
// in the same statement.
QLineEdit* MakeText(QLineEdit* text, const char* name, QWidget* parent) {
    text->setParent(parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setFrame(false);
    text->setReadOnly(true);
    // Read-only, frameless and painted as the window's background, these texts look like labels.
    Paint(text, QPalette::Base, WindowColors::Background());
    return text;
}

}  // namespace

BottomRow::BottomRow(double dpi, int capacity, QWidget* parent)
    : QWidget(parent), dpi_(dpi), designedWidth_(Twips::ToPixels(DesignedForm::kClientWidth, dpi)) {
    setObjectName(QStringLiteral("BottomRow"));
    setFont(WindowFonts::SansSerif(8.25));
    setAutoFillBackground(true);
    Paint(this, QPalette::Window, WindowColors::Background());
    // The row reaches from kBottomRowTop to the client area's bottom.
    setFixedHeight(Twips::ToPixels(DesignedForm::kClientBottom, dpi) -
                   Twips::ToPixels(kBottomRowTop, dpi));
    // A width as small as 1 is allowed; resizeEvent decides what gives way, and Narrowest says
    // where that stops.
    setMinimumWidth(1);
    screenshot_ = new QPushButton(QStringLiteral("S"), this);
    screenshot_->setObjectName(QStringLiteral("Command1"));
    screenshot_->setGeometry(Px(120, kBottomRowTop, 495, 315));
    // The button and the scroll bar keep the application's palette, not the row's painted
    // background.
    screenshot_->setPalette(QApplication::palette());
    status_ = new StatusLine;
    MakeText(status_, "Text4", this)->setGeometry(Px(720, kBottomRowTop, 6855, 285));
    Paint(status_, QPalette::Text, WindowColors::Grey());
    MakeText(navigatorText_ = new QLineEdit, "Text2", this)
        ->setGeometry(Px(7800, kBottomRowTop, 975, 285));
    navigatorText_->setAlignment(Qt::AlignRight);
    navigator_ = new QScrollBar(Qt::Horizontal, this);
    navigator_->setObjectName(QStringLiteral("HScroll1"));
    navigator_->setGeometry(Px(8880, kBottomRowTop, 1335, 375));
    navigator_->setRange(1, 1);
    navigator_->setValue(1);
    navigator_->setSingleStep(1);
    navigator_->setPageStep(1);
    navigator_->setTracking(false);  // the record follows when the thumb is released
    navigator_->setPalette(QApplication::palette());
    // Fitting runs before designed_ is recorded, as it moves the status line and navigator text;
    // every resize then starts from these fitted places.
    FitNavigatorText(capacity);
    designed_ = {status_->geometry(), navigatorText_->geometry(), navigator_->geometry()};
    resize(designedWidth_, height());
}

// Positions in the client area's twips, the row's top being its origin.
QRect BottomRow::Px(int left, int top, int width, int height) const {
    // Tops are made relative to the row: a widget at kBottomRowTop lands at y 0.
    return {Twips::ToPixels(left, dpi_),
            Twips::ToPixels(top, dpi_) - Twips::ToPixels(kBottomRowTop, dpi_),
            Twips::ToPixels(width, dpi_), Twips::ToPixels(height, dpi_)};
}

// The widest text the navigator can show is that of a full table.
void BottomRow::FitNavigatorText(int capacity) {
    constexpr int kLineEditMargins = 2 * 2 + 1;  // the line edit's inner margins and its cursor
    // For a capacity of 500 this is 3.
    const int digits = static_cast<int>(QString::number(capacity).size());
    const QFontMetrics metrics(navigatorText_->font());
    int widest = 0;
    // Every digit is tried, as a font need not give all digits one width: for 500 the widest of
    // "#000 / 000" to "#999 / 999".
    for (QChar digit = u'0'; digit <= u'9'; digit = QChar(digit.unicode() + 1)) {
        const QString number(digits, digit);
        widest =
            std::max(widest, metrics.horizontalAdvance(QStringLiteral("#%1 / %1").arg(number)));
    }
    const NavigatorTextFit::Places places =
        NavigatorTextFit::Place(status_->geometry(), navigatorText_->geometry(),
                                widest + kLineEditMargins, Twips::ToPixels(60, dpi_));
    status_->setGeometry(places.Status);
    navigatorText_->setGeometry(places.Text);
}

void BottomRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Places always come from the designed rectangles, never from the current ones, so resizes do
    // not add up.
    const BottomRowFit::Places places = BottomRowFit::Place(designed_, designedWidth_, width());
    status_->setGeometry(places.Status);
    navigatorText_->setGeometry(places.Text);
    navigator_->setGeometry(places.Navigator);
}

QPixmap BottomRow::DesignedPicture() {
    const QSize shown = size();
    // At the designed size the row is grabbed as it stands.
    if (shown == DesignedSize()) {
        return grab();
    }
    // Resized to the designed size for the grab, then back to the size shown.
    resize(DesignedSize());
    QPixmap picture = grab();
    resize(shown);
    return picture;
}

}  // namespace orvanta::ui
