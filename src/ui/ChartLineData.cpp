// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartLineData.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/ChartGaps.h"

namespace orvanta::ui {

namespace {

// A NaN value between two beacons leaves the line open there.
void FillByTime(QCPGraph& line, const std::vector<double>& keys,
                const std::vector<double>& values) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (std::isfinite(keys[i])) {
            order.push_back(i);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<double> sorted(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        sorted[k] = keys[order[k]];
    }
    const std::vector<std::size_t> breaks = ChartGaps::BreaksBefore(sorted);
    QVector<double> x;
    QVector<double> y;
    x.reserve(static_cast<int>(order.size() + breaks.size()));
    y.reserve(x.capacity());
    auto nextBreak = breaks.begin();
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (nextBreak != breaks.end() && *nextBreak == k) {
            x.push_back((sorted[k - 1] + sorted[k]) / 2);
            y.push_back(std::numeric_limits<double>::quiet_NaN());
            ++nextBreak;
        }
        x.push_back(sorted[k]);
        y.push_back(values[order[k]]);
    }
    line.setData(x, y, true);
}

}  // namespace

void ChartLineData::Fill(QCPGraph& line, const std::vector<double>& keys,
                         const std::vector<double>& values, bool timeAxis) {
    if (timeAxis) {
        FillByTime(line, keys, values);
        return;
    }
    line.setData(QVector<double>(keys.begin(), keys.end()),
                 QVector<double>(values.begin(), values.end()), true);
}

}  // namespace orvanta::ui
