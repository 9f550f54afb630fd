// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartUnitAxes.h"

#include <algorithm>

namespace orvanta::ui {

// Each unit's axis is where it first appears among the distinct units seen, so the first unit
// always gets 0; for example {"V", "A", "V", ""} gives {0, 1, 0, 2}.
std::vector<int> ChartUnitAxes::Assign(const std::vector<QString>& units) {
    std::vector<QString> seen;
    std::vector<int> axes;
    axes.reserve(units.size());
    for (const QString& unit : units) {
        auto at = std::find(seen.begin(), seen.end(), unit);
        if (at == seen.end()) {
            seen.push_back(unit);
            at = seen.end() - 1;
        }
        axes.push_back(static_cast<int>(at - seen.begin()));
    }
    return axes;
}

}  // namespace orvanta::ui
