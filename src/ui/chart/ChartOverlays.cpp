// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/ChartOverlays.h"

#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "ui/LimitColors.h"

namespace orvanta::ui {

namespace {

constexpr double kDotSize = 5;  // pixels across

// Apart from the charted channel's blue and the marker's orange.
const std::array<QColor, ChartOverlayLines::Most> kColours = {
    QColor(0, 140, 70), QColor(150, 50, 170), QColor(0, 150, 160)};

// Keeps the legend's row to the legend's height.
constexpr double kRowStretch = 0.001;

// The legend stands in a holder of the axis rectangle's left and right
// margins, so its box spans the plot and no more: in a row of its own it
// was as wide as the widget, past the plot and over the right axes.
QCPLayoutGrid* Holder(const QCustomPlot& plot) {
    // Returns the holder only when the legend's parent is a grid placed directly in the plot's
    // main layout, which is where PutAbovePlot puts it. A legend in any other layout yields null.
    auto* holder = qobject_cast<QCPLayoutGrid*>(plot.legend->layout());
    return holder != nullptr && holder->layout() == plot.plotLayout() ? holder : nullptr;
}

// Does nothing if the legend is already in its holder, so calling it on each show is harmless.
void PutAbovePlot(QCustomPlot& plot) {
    QCPLayoutGrid* layout = plot.plotLayout();
    QCPLegend* legend = plot.legend;
    if (Holder(plot) != nullptr) {
        return;
    }
    if (legend->layout() != nullptr) {
        // The legend is taken out of its old layout first, so no two layouts hold it at once.
        legend->layout()->take(legend);
    }
    // The margin group ties the holder's left and right margins to the axis rectangle's, so the
    // legend box lines up with the plot area.
    QCPMarginGroup* sides = plot.axisRect()->marginGroup(QCP::msLeft);
    if (sides == nullptr) {  // made once, kept as the legend comes and goes
        sides = new QCPMarginGroup(&plot);
        plot.axisRect()->setMarginGroup(QCP::msLeft | QCP::msRight, sides);
    }
    auto* holder = new QCPLayoutGrid;
    // Assumes the axis rectangle sits in the layout's last row; the new row goes directly above
    // it.
    const int row = layout->rowCount() - 1;  // the axis rectangle's
    layout->insertRow(row);
    layout->addElement(row, 0, holder);
    // The tiny stretch gives the legend row little more than its minimum height and leaves the
    // rest to the axis rectangle.
    layout->setRowStretchFactor(row, kRowStretch);
    holder->setMarginGroup(QCP::msLeft | QCP::msRight, sides);
    holder->setAutoMargins(QCP::msLeft | QCP::msRight);
    holder->addElement(0, 0, legend);
}

// The legend is taken out before the holder is removed, so the legend is not discarded with the
// holder; simplify then drops the empty row.
void TakeAway(QCustomPlot& plot) {
    if (QCPLayoutGrid* holder = Holder(plot)) {
        holder->take(plot.legend);
        plot.plotLayout()->remove(holder);
        plot.plotLayout()->simplify();
    }
}

// Entry i goes into column i % columns, as a columns-first fill with that wrap places it. Widths
// {50,30,40} in 2 columns with spacing 10 give max(50,40) + 30 + 10 = 90.
int WidthIn(const std::vector<int>& widths, int columns, int spacing) {
    std::vector<int> column(static_cast<std::size_t>(columns), 0);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        int& widest = column[i % column.size()];
        widest = std::max(widest, widths[i]);
    }
    int total = spacing * (columns - 1);
    for (int w : column) {
        total += w;
    }
    return total;
}

}  // namespace

// Draws the line through the points from ChartLineData and puts the lone points on the dot graph.
// The true argument to setData tells QCustomPlot the keys are already in order.
void ChartLineGraph::Fill(QCPGraph& line, QCPGraph& dots, const std::vector<double>& keys,
                          const std::vector<double>& values, bool timeAxis) {
    const ChartLineData::LinePoints points = ChartLineData::Points(keys, values, timeAxis);
    const ChartLineData::LinePoints lone = ChartLineData::Lone(points);
    line.setData(points.Keys, points.Values, true);
    // The dots follow the line's current value axis, which Show may have moved to a right axis.
    dots.setValueAxis(line.valueAxis());
    dots.setData(lone.Keys, lone.Values, true);
}

QCPGraph* ChartLineGraph::AddDots(const QCPGraph& line) {
    // The dots share the line's axes and colour but draw no connecting line, and they stay out of
    // the legend.
    QCPGraph* dots = line.parentPlot()->addGraph(line.keyAxis(), line.valueAxis());
    dots->setLineStyle(QCPGraph::lsNone);
    dots->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, line.pen().color(), kDotSize));
    dots->setPen(line.pen());
    dots->removeFromLegend();
    dots->setVisible(line.visible());
    return dots;
}

// Makes all Most line-and-dot pairs once, hidden; Show only refills and reveals them.
ChartOverlayLines::ChartOverlayLines(QCustomPlot& plot) : plot_(plot) {
    for (int i = 0; i < Most; ++i) {
        QCPGraph* line = plot_.addGraph(plot_.xAxis, plot_.yAxis);
        // One pixel wide, as the charted line: a wider antialiased pen takes
        // Qt's general stroker, five times slower with 1000 beacons.
        line->setPen(QPen(kColours[static_cast<std::size_t>(i)], 1));
        line->setVisible(false);
        line->removeFromLegend();
        graphs_.push_back(line);
        dots_.push_back(ChartLineGraph::AddDots(*line));
    }
}

QCPAxis* ChartOverlayLines::RightAxis(int index) {
    // Right axes are numbered from 1 (rightAxes_[0] is axis 1) and are created on first need up to
    // index. They are never removed, only hidden.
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
    // The charted channel's unit goes first so that ChartUnitAxes gives it axis 0, the left one;
    // an overlay with the same unit then shares that left axis.
    std::vector<QString> units{mainUnit};
    for (int i = 0; i < shown; ++i) {
        units.push_back(overlays[i].Unit);
    }
    const std::vector<int> axes = ChartUnitAxes::Assign(units);
    values_.assign(static_cast<std::size_t>(shown), {});
    // Drops the charted channel's entry, so axisOf_[i] is overlay i's axis.
    axisOf_.assign(axes.begin() + 1, axes.end());
    // All right axes are hidden here, and the loop below shows again only those an overlay uses.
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
            // Data of unused pairs is cleared, not merely hidden.
            line->data()->clear();
            dots->data()->clear();
            continue;
        }
        const ChartSeries& series = overlays[i];
        auto& drawn = values_[static_cast<std::size_t>(i)];
        // Each drawn overlay is padded with NaN to one value per key, and non-finite values become
        // NaN so the line opens there. Scale later reads these stored values.
        drawn.assign(keys.size(), std::numeric_limits<double>::quiet_NaN());
        for (std::size_t r = 0;
             r < keys.size() && r < static_cast<std::size_t>(series.Values.size()); ++r) {
            const double v = series.Values[static_cast<int>(r)];
            drawn[r] = std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
        }
        const int axis = axisOf_[static_cast<std::size_t>(i)];
        QCPAxis* valueAxis = axis == 0 ? plot_.yAxis : RightAxis(axis);
        valueAxis->setVisible(true);
        valueAxis->setLabel(axis == 0 ? QString() : series.Unit);
        line->setValueAxis(valueAxis);
        ChartLineGraph::Fill(*line, *dots, keys, drawn, timeAxis);
        line->setName(series.Legend());
        line->addToLegend();
    }
    // Right margins are sized automatically only while a right axis is shown.
    const bool right = std::any_of(axisOf_.begin(), axisOf_.end(), [](int a) { return a > 0; });
    plot_.axisRect()->setAutoMargins(QCP::msLeft | QCP::msBottom |
                                     (right ? QCP::msRight : QCP::msNone));
    if (!right) {
        // Left and bottom stay automatic, so of these margins only the top 6 and right 10 take
        // effect.
        plot_.axisRect()->setMargins(QMargins(0, 6, 10, 0));
    }
}

// Fits each right axis to the visible values of the overlays drawn on it, and appends the
// left-axis overlays to keys and values so the caller can range the left axis with them. rowKeys
// must line up one-to-one with the keys given to Show.
void ChartOverlayLines::Scale(KeyRange visible, const std::vector<double>& rowKeys,
                              std::vector<double>& keys, std::vector<double>& values) const {
    for (std::size_t a = 1; a <= rightAxes_.size(); ++a) {
        std::vector<double> axisKeys;
        std::vector<double> axisValues;
        for (std::size_t i = 0; i < values_.size(); ++i) {
            if (axisOf_[i] == static_cast<int>(a)) {
                axisKeys.insert(axisKeys.end(), rowKeys.begin(), rowKeys.end());
                axisValues.insert(axisValues.end(), values_[i].begin(), values_[i].end());
            }
        }
        // Overlays are always lines here, so zero is not forced into a right axis's range.
        const auto [low, high] = ChartValueRange::Of(axisKeys, axisValues, visible, false);
        rightAxes_[a - 1]->setRange(low, high);
    }
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (axisOf_[i] == 0) {
            keys.insert(keys.end(), rowKeys.begin(), rowKeys.end());
            values.insert(values.end(), values_[i].begin(), values_[i].end());
        }
    }
}

// Makes one dashed, hidden, unselectable line per state in kStates; lines_ and values_ are indexed
// the same way.
ChartLimitLines::ChartLimitLines(QCustomPlot& plot) {
    for (std::size_t k = 0; k < kStates.size(); ++k) {
        auto* line = new QCPItemStraightLine(&plot);
        line->setPen(QPen(LimitColors::Line(kStates[k]), 1, Qt::DashLine));
        line->setSelectable(false);
        line->setVisible(false);
        lines_[k] = line;
    }
}

// A null limits pointer hides every line.
void ChartLimitLines::Show(const ChannelLimits* limits) {
    for (std::size_t k = 0; k < kStates.size(); ++k) {
        const std::optional<double> value =
            limits != nullptr ? limits->LimitOf(kStates[k]) : std::nullopt;
        lines_[k]->setVisible(value.has_value());
        if (value) {
            // The value is kept so that Shown can report it; a hidden line's old value remains but
            // is never reported.
            values_[k] = *value;
            // A straight line item is unbounded, so the points (0, v) and (1, v) draw a horizontal
            // line at v across the whole plot.
            lines_[k]->point1->setCoords(0, *value);
            lines_[k]->point2->setCoords(1, *value);
        }
    }
}

// Sets lines from a list such as Shown returns: the first entry per state is used, and a state
// with no entry is hidden.
void ChartLimitLines::ShowLines(const QVector<Line>& lines) {
    for (std::size_t k = 0; k < kStates.size(); ++k) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const Line& l) { return l.State == kStates[k]; });
        lines_[k]->setVisible(line != lines.end());
        if (line != lines.end()) {
            values_[k] = line->Value;
            lines_[k]->point1->setCoords(0, line->Value);
            lines_[k]->point2->setCoords(1, line->Value);
        }
    }
}

// Lists visible lines in kStates order, which ShowLines can take back.
QVector<ChartLimitLines::Line> ChartLimitLines::Shown() const {
    QVector<Line> shown;
    for (std::size_t k = 0; k < kStates.size(); ++k) {
        if (lines_[k]->visible()) {
            shown.push_back({kStates[k], values_[k]});
        }
    }
    return shown;
}

void ChartLegend::Place(QCustomPlot& plot, bool shown) {
    QCPLegend* legend = plot.legend;
    legend->setVisible(shown);
    if (!shown) {
        TakeAway(plot);
        return;
    }
    PutAbovePlot(plot);
    std::vector<int> widths;
    // Collects each entry's minimum width, skipping null cells.
    for (const QCPLayoutElement* entry : legend->elements(false)) {
        if (entry != nullptr) {  // a grid's empty cells count as elements too
            widths.push_back(entry->minimumOuterSizeHint().width());
        }
    }
    // The plot's width as the next replot lays it out, axes on the right included.
    plot.plotLayout()->update(QCPLayoutElement::upPreparation);
    // These three layout passes make the axis rectangle's width below match what the next replot
    // will use, including the space taken by right axes.
    plot.plotLayout()->update(QCPLayoutElement::upMargins);
    plot.plotLayout()->update(QCPLayoutElement::upLayout);
    const QMargins margins = legend->margins();
    // The wrap is the number of columns that fit inside the legend's margins.
    legend->setWrap(
        ChartLegendColumns::Fitting(widths, legend->columnSpacing(),
                                    plot.axisRect()->width() - margins.left() - margins.right()));
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
}

// Counts down from one column per entry, so the first count that fits is the largest. Widths
// {50,30,40} with spacing 10 and 100 available: 3 columns need 140, 2 columns need 90, so the
// answer is 2. An empty list gives 1.
int ChartLegendColumns::Fitting(const std::vector<int>& widths, int spacing, int available) {
    for (int columns = static_cast<int>(widths.size()); columns > 1; --columns) {
        if (WidthIn(widths, columns, spacing) <= available) {
            return columns;
        }
    }
    return 1;
}

}  // namespace orvanta::ui
