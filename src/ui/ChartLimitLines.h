// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>
#include <array>

#include "limits/ChannelLimits.h"

class QCustomPlot;
class QCPItemStraightLine;

namespace orvanta::ui {

// The charted channel's limits as horizontal lines across the chart, amber
// for the inner and red for the outer ones. The value axis is scaled to the
// values alone: a limit far from every value lies off the chart, as nothing
// comes near it.
class ChartLimitLines {
  public:
    struct Line {
        LimitState State;
        double Value;
    };

    explicit ChartLimitLines(QCustomPlot& plot);
    ChartLimitLines(const ChartLimitLines&) = delete;
    ChartLimitLines& operator=(const ChartLimitLines&) = delete;

    // Null for a channel without limits. The caller replots.
    void Show(const ChannelLimits* limits);
    // The lines shown, from the lowest limit up.
    QVector<Line> Shown() const;

  private:
    static constexpr std::array<LimitState, 4> kStates = {
        LimitState::RedLow, LimitState::AmberLow, LimitState::AmberHigh, LimitState::RedHigh};
    std::array<QCPItemStraightLine*, 4> lines_{};
    std::array<double, 4> values_{};
};

}  // namespace orvanta::ui
