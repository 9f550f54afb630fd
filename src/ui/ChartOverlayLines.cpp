// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartOverlayLines.h"

#include <qcustomplot.h>

#include <array>
#include <cmath>
#include <limits>

#include "ui/ChartLineData.h"
#include "ui/ChartUnitAxes.h"
#include "ui/ChartValueRange.h"

namespace orvanta::ui {

namespace {

// Apart from the charted channel's blue and the marker's orange.
const std::array<QColor, ChartOverlayLines::Most> kColours = {
    QColor(0, 140, 70), QColor(150, 50, 170), QColor(0, 150, 160)};

}  // namespace

ChartOverlayLines::ChartOverlayLines(QCustomPlot& plot) : plot_(plot) {
    // All Most lines and their dots are made once, hidden and out of the legend. Show then reuses
    // them, so no graph is added later.
    for (int i = 0; i < Most; ++i) {
        QCPGraph* line = plot_.addGraph(plot_.xAxis, plot_.yAxis);
        // One pixel wide, as the charted line: a wider antialiased pen takes
        // Qt's general stroker, five times slower with 1000 beacons.
        line->setPen(QPen(kColours[static_cast<std::size_t>(i)], 1));
        line->setVisible(false);
        line->removeFromLegend();
        graphs_.push_back(line);
        dots_.push_back(ChartLineData::AddDots(*line));
    }
}

// Index is 1-based. Right axes are created lazily until there are index of them, taking the left
// axis's fonts, and are kept for reuse.
QCPAxis* ChartOverlayLines::RightAxis(int index) {
    while (static_cast<int>(rightAxes_.size()) < index) {
        QCPAxis* axis = plot_.axisRect()->addAxis(QCPAxis::atRight);
        axis->setTickLabelFont(plot_.yAxis->tickLabelFont());
        axis->setLabelFont(plot_.yAxis->labelFont());
        rightAxes_.push_back(axis);
    }
    return rightAxes_[static_cast<std::size_t>(index - 1)];
}

void ChartOverlayLines::Show(const QString& mainUnit, const QVector<ChartSeries>& overlays,
                             const std::vector<double>& keys, bool timeAxis) {
    // Overlays beyond Most are ignored.
    const int shown = std::min<int>(overlays.size(), Most);
    // The main unit goes first, so axes[0] belongs to the main line. Axis 0 is the left axis and k
    // > 0 is the k-th right axis.
    std::vector<QString> units{mainUnit};
    for (int i = 0; i < shown; ++i) {
        units.push_back(overlays[i].Unit);
    }
    const std::vector<int> axes = ChartUnitAxes::Assign(units);
    values_.assign(static_cast<std::size_t>(shown), {});
    axisOf_.assign(axes.begin() + 1, axes.end());
    // All right axes are hidden first; the loop below shows again only those an overlay uses.
    for (QCPAxis* axis : rightAxes_) {
        axis->setVisible(false);
    }
    for (int i = 0; i < Most; ++i) {
        QCPGraph* line = graphs_[static_cast<std::size_t>(i)];
        QCPGraph* dots = dots_[static_cast<std::size_t>(i)];
        line->setVisible(i < shown);
        dots->setVisible(i < shown);
        line->removeFromLegend();
        if (i >= shown) {
            // An unused line keeps no data, so a hidden graph leaves nothing stale behind.
            line->data()->clear();
            dots->data()->clear();
            continue;
        }
        const ChartSeries& series = overlays[i];
        auto& drawn = values_[static_cast<std::size_t>(i)];
        // Each overlay is aligned to the charted rows. Rows past the series' end and non-finite
        // values become NaN gaps.
        drawn.assign(keys.size(), std::numeric_limits<double>::quiet_NaN());
        for (std::size_t r = 0;
             r < keys.size() && r < static_cast<std::size_t>(series.Values.size()); ++r) {
            const double v = series.Values[static_cast<int>(r)];
            drawn[r] = std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
        }
        const int axis = axisOf_[static_cast<std::size_t>(i)];
        QCPAxis* valueAxis = axis == 0 ? plot_.yAxis : RightAxis(axis);
        valueAxis->setVisible(true);
        // An overlay sharing the left axis leaves that axis's label unchanged; a right axis is
        // titled with its unit.
        valueAxis->setLabel(axis == 0 ? QString() : series.Unit);
        line->setValueAxis(valueAxis);
        ChartLineData::Fill(*line, *dots, keys, drawn, timeAxis);
        line->setName(series.Legend());
        line->addToLegend();
    }
    const bool right = std::any_of(axisOf_.begin(), axisOf_.end(), [](int a) { return a > 0; });
    // The right margin is automatic only when a right axis is in use. Otherwise a fixed right
    // margin of 10 px is set.
    plot_.axisRect()->setAutoMargins(QCP::msLeft | QCP::msBottom |
                                     (right ? QCP::msRight : QCP::msNone));
    if (!right) {
        plot_.axisRect()->setMargins(QMargins(0, 6, 10, 0));
    }
}

void ChartOverlayLines::Scale(KeyRange visible, const std::vector<double>& rowKeys,
                              std::vector<double>& keys, std::vector<double>& values) const {
    // For each right axis, the rows of every overlay on it are pooled, and that axis's range is
    // set from the visible part of the pool.
    for (std::size_t a = 1; a <= rightAxes_.size(); ++a) {
        std::vector<double> axisKeys;
        std::vector<double> axisValues;
        for (std::size_t i = 0; i < values_.size(); ++i) {
            if (axisOf_[i] == static_cast<int>(a)) {
                // rowKeys is appended once per overlay, pairing it row by row with that overlay's
                // values.
                axisKeys.insert(axisKeys.end(), rowKeys.begin(), rowKeys.end());
                axisValues.insert(axisValues.end(), values_[i].begin(), values_[i].end());
            }
        }
        const auto [low, high] = ChartValueRange::Of(axisKeys, axisValues, visible, false);
        rightAxes_[a - 1]->setRange(low, high);
    }
    // Overlays on the left axis are appended to the caller's keys and values, so the caller's
    // scaling of the left axis takes them in too.
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (axisOf_[i] == 0) {
            keys.insert(keys.end(), rowKeys.begin(), rowKeys.end());
            values.insert(values.end(), values_[i].begin(), values_[i].end());
        }
    }
}

}  // namespace orvanta::ui
