// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

namespace orvanta::ui {

// Which value axis each charted channel is drawn against: channels of one
// unit share an axis, so their values compare at a glance; the first
// channel's unit has the left axis, every further unit one on the right.
namespace ChartUnitAxes {

// For each unit in order, 0 for the left axis or 1, 2, ... for the right
// axes in the order their units first appear. An empty unit is a unit
// of its own (counters and flags).
std::vector<int> Assign(const std::vector<QString>& units);

}  // namespace ChartUnitAxes

}  // namespace orvanta::ui
