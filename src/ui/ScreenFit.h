// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace orvanta::ui {

// Where the window goes on a screen. On a screen whose free area holds the
// window with its frame it keeps its designed size and is centred; on a
// smaller one it is cut to the free area, so its form scrolls, and placed
// at the area's top left so that the title and menu bars stay on screen.
namespace ScreenFit {

// The window's inner geometry (without the frame) in screen coordinates.
QRect Place(QSize designed, QMargins frame, QRect available);

struct Scrolled {
    QRect Inner;    // as Place's
    QSize Largest;  // the most the window may grow to
};

// As Place, for a window whose form scrolls once cut: where one side is cut
// the scroll bar across it needs `scrollBar` pixels on the other side, which
// the window takes where the free area has them, so that a form cut only in
// height never scrolls sideways as well and no scroll bar covers any of it.
Scrolled PlaceScrolling(QSize designed, int scrollBar, QMargins frame, QRect available);

}  // namespace ScreenFit

}  // namespace orvanta::ui
