// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartPick.h"

#include <cmath>

namespace orvanta::ui {

int ChartPick::Nearest(const std::vector<double>& keys, double key, double reach) {
    int best = -1;
    double bestDistance = reach;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const double distance = std::fabs(keys[i] - key);
        // Strictly nearer: of two beacons at one key the first is picked.
        if (distance < bestDistance || (best < 0 && distance == reach)) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace orvanta::ui
