// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class QCPGraph;

namespace orvanta::ui {

// What a line of the history chart is drawn through.
namespace ChartLineData {

// On the row axis the points in row order. On the time axis they run in
// the order of time (logs read together need not), and the line breaks
// where a pass ends; a beacon without a key is left out.
void Fill(QCPGraph& line, const std::vector<double>& keys, const std::vector<double>& values,
          bool timeAxis);

}  // namespace ChartLineData

}  // namespace orvanta::ui
