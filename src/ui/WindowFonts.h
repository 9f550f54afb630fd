// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace orvanta::ui {

// The windows were laid out for a narrow sans serif; Liberation Sans has the
// metrics of the usual one.
namespace WindowFonts {

inline QFont SansSerif(double points, bool bold = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace WindowFonts

}  // namespace orvanta::ui
