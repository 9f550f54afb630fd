// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Twips.h"

#include <cmath>

namespace orvanta::ui {

int Twips::ToPixels(int twips, double logicalDpi) {
    // At 96 DPI, 30 twips give 30 * 96 / 1440 = 2 pixels; halves round away from zero.
    return static_cast<int>(std::lround(twips * logicalDpi / PerInch));
}

}  // namespace orvanta::ui
