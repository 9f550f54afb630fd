// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartLegend.h"

#include <qcustomplot.h>

#include <vector>

#include "ui/ChartLegendColumns.h"

namespace orvanta::ui {

namespace {

// Keeps the legend's row to the legend's height.
constexpr double kRowStretch = 0.001;

// Moves the legend into a new row of the top-level layout just above the last row, which holds the
// axis rectangle.
void PutAbovePlot(QCustomPlot& plot) {
    QCPLayoutGrid* layout = plot.plotLayout();
    QCPLegend* legend = plot.legend;
    // When the legend is already in the top-level layout, it is left where it is, so calling this
    // again adds no rows.
    if (legend->layout() == layout) {
        return;
    }
    if (legend->layout() != nullptr) {
        // The legend is first taken out of whatever layout holds it, such as QCustomPlot's default
        // inset layout inside the axis rectangle.
        legend->layout()->take(legend);
    }
    const int row = layout->rowCount() - 1;  // the axis rectangle's
    // insertRow puts the new row before the axis rectangle's row, pushing that row one down.
    layout->insertRow(row);
    layout->addElement(row, 0, legend);
    layout->setRowStretchFactor(row, kRowStretch);
}

void TakeAway(QCustomPlot& plot) {
    if (plot.legend->layout() == plot.plotLayout()) {
        // After the legend is taken out, simplify removes the empty row it leaves behind.
        plot.plotLayout()->take(plot.legend);
        plot.plotLayout()->simplify();
    }
}

}  // namespace

// Visibility is set first. Hiding the legend also gives its row back to the plot; showing it
// places it and computes its columns.
void ChartLegend::Place(QCustomPlot& plot, bool shown) {
    QCPLegend* legend = plot.legend;
    legend->setVisible(shown);
    if (!shown) {
        TakeAway(plot);
        return;
    }
    PutAbovePlot(plot);
    std::vector<int> widths;
    for (const QCPLayoutElement* entry : legend->elements(false)) {
        if (entry != nullptr) {  // a grid's empty cells count as elements too
            // Each entry's minimum outer width is what ChartLegendColumns sums per column.
            widths.push_back(entry->minimumOuterSizeHint().width());
        }
    }
    const QMargins margins = legend->margins();
    legend->setWrap(ChartLegendColumns::Fitting(widths, legend->columnSpacing(),
                                                plot.width() - margins.left() - margins.right()));
    // With columns first, the wrap counts columns, so entries fill row by row; true rearranges the
    // existing entries to match.
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
}

}  // namespace orvanta::ui
