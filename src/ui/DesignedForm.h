// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta::ui {

// The main window's client area as it was designed, in twips: the form
// scrolls above the bottom row, which stays in view below it.
namespace DesignedForm {

inline constexpr int kClientWidth = 10275;
inline constexpr int kBottomRowTop = 10920;
inline constexpr int kClientBottom = 11355;

}  // namespace DesignedForm

}  // namespace orvanta::ui
