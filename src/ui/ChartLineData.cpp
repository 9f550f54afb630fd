// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartLineData.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/ChartGaps.h"

namespace orvanta::ui {

namespace {

// The dots drawn for lone points are this many pixels across.
constexpr double kDotSize = 5;  // pixels across

ChartLineData::LinePoints ByTime(const std::vector<double>& keys,
                                 const std::vector<double>& values) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Beacons with a non-finite time have no place on the time axis and are dropped.
        if (std::isfinite(keys[i])) {
            order.push_back(i);
        }
    }
    // The stable sort keeps beacons with equal times in their input order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<double> sorted(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        sorted[k] = keys[order[k]];
    }
    const std::vector<std::size_t> breaks = ChartGaps::BreaksBefore(sorted);
    ChartLineData::LinePoints points;
    // One extra point is reserved per break, for the NaN that opens the line there.
    points.Keys.reserve(static_cast<int>(order.size() + breaks.size()));
    points.Values.reserve(points.Keys.capacity());
    auto nextBreak = breaks.begin();
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (nextBreak != breaks.end() && *nextBreak == k) {
            // Breaks start at index 1, so k - 1 is valid. The NaN point sits midway between the
            // two beacons: times 0, 10 and 400 give points 0, 10, 205 (NaN) and 400.
            points.Keys.push_back((sorted[k - 1] + sorted[k]) / 2);
            points.Values.push_back(std::numeric_limits<double>::quiet_NaN());
            ++nextBreak;
        }
        points.Keys.push_back(sorted[k]);
        points.Values.push_back(values[order[k]]);
    }
    return points;
}

}  // namespace

ChartLineData::LinePoints ChartLineData::Points(const std::vector<double>& keys,
                                                const std::vector<double>& values, bool timeAxis) {
    if (timeAxis) {
        return ByTime(keys, values);
    }
    // On the row axis, keys and values are copied as they are, including any NaN gaps.
    return {QVector<double>(keys.begin(), keys.end()),
            QVector<double>(values.begin(), values.end())};
}

ChartLineData::LinePoints ChartLineData::Lone(const LinePoints& line) {
    // Indices outside the line count as having no value, so the first and last points need only
    // one missing neighbour.
    const auto drawn = [&](qsizetype i) {
        return i >= 0 && i < line.Values.size() && !std::isnan(line.Values[i]);
    };
    LinePoints lone;
    for (qsizetype i = 0; i < line.Values.size(); ++i) {
        // For example, values 1, NaN, 2, 3 give one lone point, the 1.
        if (drawn(i) && !drawn(i - 1) && !drawn(i + 1)) {
            lone.Keys.push_back(line.Keys[i]);
            lone.Values.push_back(line.Values[i]);
        }
    }
    return lone;
}

void ChartLineData::Fill(QCPGraph& line, QCPGraph& dots, const std::vector<double>& keys,
                         const std::vector<double>& values, bool timeAxis) {
    const LinePoints points = Points(keys, values, timeAxis);
    const LinePoints lone = Lone(points);
    // The third argument tells QCustomPlot the keys are already sorted, so it does not sort them
    // again.
    line.setData(points.Keys, points.Values, true);
    // The dots follow the line's value axis, which ChartOverlayLines may have moved to a right
    // axis.
    dots.setValueAxis(line.valueAxis());
    dots.setData(lone.Keys, lone.Values, true);
}

QCPGraph* ChartLineData::AddDots(const QCPGraph& line) {
    QCPGraph* dots = line.parentPlot()->addGraph(line.keyAxis(), line.valueAxis());
    // No line style means only the scatter discs are drawn.
    dots->setLineStyle(QCPGraph::lsNone);
    dots->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, line.pen().color(), kDotSize));
    dots->setPen(line.pen());
    dots->removeFromLegend();
    // The dots start as visible or hidden as the line they belong to.
    dots->setVisible(line.visible());
    return dots;
}

}  // namespace orvanta::ui
