// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BottomRowFit.h"

#include <algorithm>

namespace orvanta::ui {

BottomRowFit::Places BottomRowFit::Place(const Places& designed, int designedWidth, int width) {
    // With a designed width of 10215, a width of 10000 and a 6855-pixel status line, 215 is
    // missing: the status line becomes 6640 wide and both widgets on its right move 215 left. A
    // wider window clamps to 0; one narrower than Narrowest to the whole status line.
    const int missing = std::clamp(designedWidth - width, 0, designed.Status.width());
    Places places = designed;
    places.Status.setWidth(designed.Status.width() - missing);
    places.Text.translate(-missing, 0);
    places.Navigator.translate(-missing, 0);
    return places;
}

int BottomRowFit::Narrowest(const Places& designed, int designedWidth) {
    // The width at which the status line is left with none.
    return designedWidth - designed.Status.width();
}

}  // namespace orvanta::ui
