// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta {

// Column (1 to 3) and row (1 to 25) of a channel in the window's grid.
struct GridPlace {
    int Column = 0;
    int Row = 0;

    friend bool operator==(const GridPlace&, const GridPlace&) = default;
};

}  // namespace orvanta
