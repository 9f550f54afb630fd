// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartGaps.h"

namespace orvanta::ui {

std::vector<std::size_t> ChartGaps::BreaksBefore(const std::vector<double>& sortedTimes,
                                                 double maxGap) {
    std::vector<std::size_t> breaks;
    for (std::size_t i = 1; i < sortedTimes.size(); ++i) {
        // The gap must exceed maxGap strictly, so beacons exactly 300 s apart stay on one line.
        // For example, times 0, 10 and 400 give one break, at index 2.
        if (sortedTimes[i] - sortedTimes[i - 1] > maxGap) {
            breaks.push_back(i);
        }
    }
    return breaks;
}

}  // namespace orvanta::ui
