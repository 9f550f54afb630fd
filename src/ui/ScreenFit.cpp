// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScreenFit.h"

#include <algorithm>

namespace orvanta::ui {

namespace {

// One axis: the inner length and where it starts.
struct Span {
    int start, length;
};

Span Fit(int designed, int before, int after, int areaStart, int areaLength) {
    // The room is the area less the frame's two sides, kept at least 1 so a frame wider than the
    // area still gives a positive length.
    const int room = std::max(1, areaLength - before - after);
    // A length that fits is centred: designed 800 in room 1000 at area start 0 with before 8
    // starts at 8 + 100 = 108. Otherwise it is cut to the room at the area's start.
    if (designed <= room) {
        return {areaStart + before + (room - designed) / 2, designed};
    }
    return {areaStart + before, room};
}

}  // namespace

QRect ScreenFit::Place(QSize designed, QMargins frame, QRect available) {
    const Span x =
        Fit(designed.width(), frame.left(), frame.right(), available.x(), available.width());
    const Span y =
        Fit(designed.height(), frame.top(), frame.bottom(), available.y(), available.height());
    return {x.start, y.start, x.length, y.length};
}

ScreenFit::Scrolled ScreenFit::PlaceScrolling(QSize designed, int scrollBar, QMargins frame,
                                              QRect available) {
    const QSize room = available.marginsRemoved(frame).size();
    QSize wanted = designed;
    // A scroll bar across one side may cut the other: twice settles it.
    for (int round = 0; round < 2; ++round) {
        // Round one may add a bar's width for a form cut in height. Round two then checks whether
        // that extra width overflows and, if so, adds a bar's height as well.
        const bool cutHigh = wanted.height() > room.height();
        const bool cutWide = wanted.width() > room.width();
        wanted = designed + QSize(cutHigh ? scrollBar : 0, cutWide ? scrollBar : 0);
    }
    return {Place(wanted, frame, available), wanted};
}

}  // namespace orvanta::ui
