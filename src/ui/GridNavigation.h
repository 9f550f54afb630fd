// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace orvanta::ui {

// How the keyboard moves through the channel grid. Only channels with a
// place in the grid are shown; the others are never reached.
namespace GridNavigation {

enum class Step { Up, Down, Left, Right };

bool Shown(std::size_t channel);

// Down each column, the columns left to right: the order of Tab.
std::vector<std::size_t> ColumnOrder();

// The channel an arrow key moves to: up and down follow the column order
// (on from the foot of one column to the head of the next), left and right
// go to the same row of the neighbouring column. Nothing at the grid's ends.
std::optional<std::size_t> Next(std::size_t channel, Step step);

}  // namespace GridNavigation

}  // namespace orvanta::ui
