// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace orvanta::ui {

// The bottom row in a window narrower than designed: "S" keeps its place,
// the navigator and its text keep theirs from the right edge, and the
// status line between them gives up the width that is missing. It never
// turns round: below a status line of no width the row stops shrinking
// and the window must not be narrower (Narrowest).
namespace BottomRowFit {

struct Places {
    QRect Status;
    QRect Text;
    QRect Navigator;
};

Places Place(const Places& designed, int designedWidth, int width);

// The least width that shows "S", the navigator text and the navigator whole.
int Narrowest(const Places& designed, int designedWidth);

}  // namespace BottomRowFit

}  // namespace orvanta::ui
