// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>
#include <vector>

#include "ui/ChartSeries.h"
#include "ui/KeyRange.h"

class QCustomPlot;
class QCPAxis;
class QCPGraph;

namespace orvanta::ui {

// Further channels drawn over the charted one, as lines of their own
// colours, each named in the legend; a unit other than the charted
// channel's gets its own axis on the right.
class ChartOverlayLines {
  public:
    // With the charted channel, four at most.
    static constexpr int Most = 3;

    explicit ChartOverlayLines(QCustomPlot& plot);
    ChartOverlayLines(const ChartOverlayLines&) = delete;
    ChartOverlayLines& operator=(const ChartOverlayLines&) = delete;

    // Draws `overlays` (beyond `Most` left out) at the rows' `keys`. The
    // caller replots.
    void Show(const QString& mainUnit, const QVector<ChartSeries>& overlays,
              const std::vector<double>& keys, bool timeAxis);
    int Count() const { return static_cast<int>(values_.size()); }
    // Each right axis spans its lines' values within `visible`; what is
    // drawn against the left axis is added to `keys` and `values`.
    void Scale(KeyRange visible, const std::vector<double>& rowKeys, std::vector<double>& keys,
               std::vector<double>& values) const;
    QCPGraph* Line(int i) const { return graphs_[static_cast<std::size_t>(i)]; }

  private:
    QCPAxis* RightAxis(int index);

    QCustomPlot& plot_;
    std::vector<QCPGraph*> graphs_;
    std::vector<QCPGraph*> dots_;  // each line's lone beacons
    std::vector<QCPAxis*> rightAxes_;
    std::vector<std::vector<double>> values_;  // of each line shown, gaps as NaN
    std::vector<int> axisOf_;                  // 0 the left axis, 1... the right ones
};

}  // namespace orvanta::ui
