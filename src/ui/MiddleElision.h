// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace orvanta::ui {

// A status text too long for its line keeps its beginning (what happened)
// and its end (often a file's name), with an ellipsis where the middle was.
namespace MiddleElision {

inline constexpr QChar Ellipsis = QChar(0x2026);

// `text` whole when `measure` finds it within `width`; otherwise as many of
// its first and last characters as fit around the ellipsis (the beginning
// keeps the odd one), or the ellipsis alone. A character outside the basic
// plane is never cut in half.
QString Fit(const QString& text, int width, const std::function<int(const QString&)>& measure);

}  // namespace MiddleElision

}  // namespace orvanta::ui
