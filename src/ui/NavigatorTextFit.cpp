// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NavigatorTextFit.h"

#include <algorithm>

namespace orvanta::ui {

NavigatorTextFit::Places NavigatorTextFit::Place(QRect status, QRect text, int neededWidth,
                                                 int gap) {
    // When the text needs more than its width, its left edge moves left and its right edge stays
    // put: right 199 and needed 80 give left 120.
    if (neededWidth > text.width()) {
        text.setLeft(text.right() + 1 - neededWidth);
    }
    const int statusEnd = text.left() - gap;  // one past the status line's last pixel
    // The status line is shortened only when it reaches into the gap, and it is never left
    // narrower than one pixel.
    if (status.right() >= statusEnd) {
        status.setRight(std::max(status.left(), statusEnd - 1));
    }
    return {status, text};
}

}  // namespace orvanta::ui
