// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace orvanta::ui {

// The window's colours.
namespace WindowColors {

inline QColor Background() {
    return {240, 240, 240};
}
inline QColor Selected() {
    return {255, 255, 192};
}
inline QColor Unselected() {
    return Qt::white;
}
inline QColor Grey() {
    return {128, 128, 128};
}
inline QColor LightGrey() {
    return {192, 192, 192};
}

// Gives one role of a widget's palette a colour, keeping the others.
inline void Paint(QWidget* w, QPalette::ColorRole role, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(role, color);
    w->setPalette(p);
}

}  // namespace WindowColors

}  // namespace orvanta::ui
