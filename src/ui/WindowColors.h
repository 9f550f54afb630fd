// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace orvanta::ui {

// The window's colours.
struct WindowColors {
    static QColor Background() { return {240, 240, 240}; }
    static QColor Selected() { return {255, 255, 192}; }
    static QColor Unselected() { return Qt::white; }
    static QColor Grey() { return {128, 128, 128}; }
    static QColor LightGrey() { return {192, 192, 192}; }
};

}  // namespace orvanta::ui
