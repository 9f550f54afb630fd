// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>
#include <array>
#include <vector>

#include "limits/ChannelLimits.h"
#include "ui/chart/ChartAxes.h"
#include "ui/chart/ChartData.h"

class QCustomPlot;
class QCPAxis;
class QCPGraph;
class QCPItemStraightLine;

// What the history chart draws on its plot beside the charted channel's
// bars: its line, further channels over it, the channel's limits across it
// and the legend that names the lines.
namespace orvanta::ui {

// A line of the chart drawn on the plot, with its lone beacons as dots.
namespace ChartLineGraph {

// Fills `line` with the points and `dots` with the lone ones, on the
// line's axes.
void Fill(QCPGraph& line, QCPGraph& dots, const std::vector<double>& keys,
          const std::vector<double>& values, bool timeAxis);

// A graph for the lone points of `line`, in its colour and not in the legend.
QCPGraph* AddDots(const QCPGraph& line);

}  // namespace ChartLineGraph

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
    // Shows `lines` (as another chart's Shown() gives them) and no others.
    void ShowLines(const QVector<Line>& lines);

  private:
    static constexpr std::array<LimitState, 4> kStates = {
        LimitState::RedLow, LimitState::AmberLow, LimitState::AmberHigh, LimitState::RedHigh};
    std::array<QCPItemStraightLine*, 4> lines_{};
    std::array<double, 4> values_{};
};

// The chart's legend, in a row of its own above the plot: inside the plot
// it covered the first beacons, whatever the axis.
namespace ChartLegend {

// Shows the legend's entries (added by the caller) above the plot in as
// many columns as fit, or hides it and gives its row back to the plot.
void Place(QCustomPlot& plot, bool shown);

}  // namespace ChartLegend

// How many columns the legend's entries take in the row above the chart.
namespace ChartLegendColumns {

// The most columns (at least one) in which entries of `widths`, placed row
// by row, fit `available` pixels: each column as wide as its widest entry,
// `spacing` pixels between columns.
int Fitting(const std::vector<int>& widths, int spacing, int available);

}  // namespace ChartLegendColumns

}  // namespace orvanta::ui
