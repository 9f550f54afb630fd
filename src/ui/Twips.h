// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta::ui {

// The window's layout is given in twips (1/1440 inch); the screen's logical
// DPI turns them into pixels (15 twips a pixel at 96 DPI).
class Twips {
  public:
    static constexpr int PerInch = 1440;

    static int ToPixels(int twips, double logicalDpi);
};

}  // namespace orvanta::ui
