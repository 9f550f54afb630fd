// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ValueElision.h"

namespace orvanta::ui {

QString ValueElision::Fit(const QString& text, int width,
                          const std::function<int(const QString&)>& measure) {
    if (measure(text) <= width) {
        return text;
    }
    // Widths grow with length, so the longest fitting beginning is found by halving.
    qsizetype low = 0;  // a beginning known to fit (the empty one counts)
    qsizetype high = text.size() - 1;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (measure(text.left(mid) + Ellipsis) <= width) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return text.left(low) + Ellipsis;
}

}  // namespace orvanta::ui
