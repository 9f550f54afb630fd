// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LimitColors.h"

#include "ui/WindowColors.h"

namespace orvanta::ui {

namespace {

const QColor kAmber(255, 196, 64);
const QColor kRed(255, 112, 112);
const QColor kDeepAmber(150, 80, 0);
const QColor kDeepRed(190, 0, 0);
const QColor kAmberLine(230, 150, 0);
const QColor kRedLine(210, 0, 0);

}  // namespace

// An in-bounds value keeps the window's selected or unselected background and its own text colour.
// An out-of-bounds value gets a red or amber pair chosen by IsRed.
LimitColors::Box LimitColors::ValueBox(LimitState state, bool selected) {
    if (state == LimitState::InBounds) {
        return {selected ? WindowColors::Selected() : WindowColors::Unselected(), std::nullopt};
    }
    const bool red = IsRed(state);
    if (selected) {
        return {WindowColors::Selected(), red ? kDeepRed : kDeepAmber};
    }
    // Unselected and out of bounds, the limit colour fills the box and the text is black.
    return {red ? kRed : kAmber, QColor(Qt::black)};
}

// Any state IsRed rejects gets the amber line.
QColor LimitColors::Line(LimitState state) {
    return IsRed(state) ? kRedLine : kAmberLine;
}

}  // namespace orvanta::ui
