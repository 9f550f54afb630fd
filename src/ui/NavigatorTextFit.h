// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace orvanta::ui {

// The navigator text must show "#1000 / 1000" whole, which its designed
// width does not hold in every font. It keeps its right edge beside the
// scroll bar and grows to the left, first into the gap before it, then at
// the cost of the status line, which always keeps `gap` pixels clear of it.
namespace NavigatorTextFit {

struct Places {
    QRect Status;
    QRect Text;
};

Places Place(QRect status, QRect text, int neededWidth, int gap);

}  // namespace NavigatorTextFit

}  // namespace orvanta::ui
