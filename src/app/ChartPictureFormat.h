// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta::app {

// The kinds of picture the history chart is saved as: pixels as shown, or
// lines and text that scale for print.
enum class ChartPictureFormat { Png, Svg };

}  // namespace orvanta::app
