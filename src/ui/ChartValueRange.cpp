// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartValueRange.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvanta::ui {

std::pair<double, double> ChartValueRange::Of(const std::vector<double>& keys,
                                              const std::vector<double>& values, KeyRange visible,
                                              bool bars) {
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    // Keys and values are paired only up to the shorter of the two.
    const std::size_t n = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (std::isfinite(values[i]) && visible.Contains(keys[i])) {
            low = std::min(low, values[i]);
            high = std::max(high, values[i]);
        }
    }
    // With no finite value in view, low is still infinity and high minus infinity, so both become
    // 0.
    if (!(low <= high)) {
        low = high = 0;
    }
    if (bars) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    const double span = high - low;
    // A span leaves 5 % of room, so values 10 to 20 give 9.5 to 20.5; a flat line gets half its
    // size, at least 0.5, so all at 4 give 2 to 6.
    const double pad = span > 0 ? span * 0.05 : std::max(std::fabs(high), 1.0) * 0.5;
    // Bars that reach no lower than zero are not padded below, so they rise from the axis's bottom
    // edge.
    return {low - (low < 0 || !bars ? pad : 0), high + pad};
}

}  // namespace orvanta::ui
