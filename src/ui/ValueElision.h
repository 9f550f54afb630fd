// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace orvanta::ui {

// A value box shows a number's beginning; a number that does not fit must
// not pass for a shorter one ("-2147483" for -2147483648), so the cut is
// marked with an ellipsis.
namespace ValueElision {

inline constexpr QChar Ellipsis = QChar(0x2026);

// `text` whole when `measure` finds it within `width`; otherwise its
// longest beginning that fits with the ellipsis after it, or the
// ellipsis alone when not even one character fits.
QString Fit(const QString& text, int width, const std::function<int(const QString&)>& measure);

}  // namespace ValueElision

}  // namespace orvanta::ui
