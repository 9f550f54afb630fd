// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>
#include <vector>

class QCPGraph;

namespace orvanta::ui {

// What a line of the history chart is drawn through.
namespace ChartLineData {

// The points of a line in drawing order; a NaN value leaves it open there.
struct LinePoints {
    QVector<double> Keys;
    QVector<double> Values;
};

// On the row axis the points in row order. On the time axis they run in
// the order of time (logs read together need not), and the line breaks
// where a pass ends; a beacon without a key is left out.
LinePoints Points(const std::vector<double>& keys, const std::vector<double>& values,
                  bool timeAxis);

// The points with a value but no neighbour with one: a line through them
// draws nothing, so they are drawn as dots.
LinePoints Lone(const LinePoints& line);

// Fills `line` with the points and `dots` with the lone ones, on the
// line's axes.
void Fill(QCPGraph& line, QCPGraph& dots, const std::vector<double>& keys,
          const std::vector<double>& values, bool timeAxis);

// A graph for the lone points of `line`, in its colour and not in the legend.
QCPGraph* AddDots(const QCPGraph& line);

}  // namespace ChartLineData

}  // namespace orvanta::ui
