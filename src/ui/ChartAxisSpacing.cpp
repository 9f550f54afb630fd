// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartAxisSpacing.h"

#include <cmath>

namespace orvanta::ui {

int ChartAxisSpacing::RowsPerLabel(int rows) {
    // Up to 40 rows, 0 is returned, meaning that automatic spacing is used.
    if (rows <= ManualAbove) {
        return 0;
    }
    return static_cast<int>(std::nearbyint(static_cast<double>(rows) / ManualAbove));
}

// The axis is split evenly per row. For example, 200 rows on 800 px gives 4 px per row, and a 30
// px label needs ceil(7.5) = 8 rows per label.
int ChartAxisSpacing::AutomaticRowsPerLabel(int rows, double labelWidth, double axisLength) {
    // With no rows or no axis length there is nothing to divide, so every row is labelled.
    if (rows <= 0 || axisLength <= 0) {
        return 1;
    }
    const double rowWidth = axisLength / rows;
    const int step = static_cast<int>(std::ceil(labelWidth / rowWidth));
    // A label no wider than a row, or of zero width, still gives a step of 1.
    return step < 1 ? 1 : step;
}

}  // namespace orvanta::ui
