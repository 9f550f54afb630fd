// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>

namespace orvanta::ui {

// Where a line edit draws its text inside its style's contents rectangle:
// less the text margins, the edit's own margin of two pixels on each side
// and a pixel for its cursor. The value boxes and the status line measure
// what fits with it, so their elision matches what the edit would show.
inline QRect LineEditTextArea(const QRect& contents, const QMargins& textMargins) {
    constexpr int kInnerMargin = 2;
    constexpr int kCursorWidth = 1;
    return contents.marginsRemoved(textMargins)
        .adjusted(kInnerMargin, 0, -kInnerMargin - kCursorWidth, 0);
}

}  // namespace orvanta::ui
