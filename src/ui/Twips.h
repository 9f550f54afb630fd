// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta::ui {

// The window's layout is given in twips (1/1440 inch); the screen's logical
// DPI turns them into pixels (15 twips a pixel at 96 DPI).
namespace Twips {

inline constexpr int PerInch = 1440;

int ToPixels(int twips, double logicalDpi);

}  // namespace Twips

}  // namespace orvanta::ui
