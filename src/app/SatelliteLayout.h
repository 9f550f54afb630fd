// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace orvanta::app {

// The arithmetic of a satellite window laid out from its fields, apart from
// any widget: how many columns of fields fit, where a field goes, and how
// the grid and the chart share the window.
namespace SatelliteLayout {

// Fields in columns: a field is one cell (caption, value box, unit).
struct GridShape {
    int columns = 1;
    int rows = 0;
};

// A cell's size and the gap between cells, in pixels.
struct CellSize {
    int width = 1;
    int height = 1;
    int gap = 0;
};

// As many columns of `cell` as fit in `width` (at least one, no more than
// there are fields), and the rows they take.
GridShape Reflow(int fields, int width, CellSize cell);
// The columns needed so that `fields` fit in `height` without scrolling
// (at least one); the grid then reads down each column.
GridShape FitHeight(int fields, int height, CellSize cell);

// Field `index` in a grid of `shape`: down the first column, then the next,
// so that the fields of one part of the beacon stay together.
struct Place {
    int row = 0;
    int column = 0;
};
Place PlaceOf(int index, GridShape shape);

// Fields under headings: a group's heading takes a row of its own across
// the grid (the top-level fields have none), then its fields go down each
// column as above, so that a group reads as one block; the groups follow
// each other down the grid in as many columns as the widest needs.
struct Group {
    bool headed = false;
    int fields = 0;
};

// As Reflow and FitHeight, for groups: the columns never more than the
// largest group has fields, the rows those of the headings and fields.
GridShape ReflowGroups(const std::vector<Group>& groups, int width, CellSize cell);
GridShape FitHeightGroups(const std::vector<Group>& groups, int height, CellSize cell);
int RowsOf(const std::vector<Group>& groups, int columns);
// The row each group begins at in `columns`: its heading's, or its first
// field's when it has none.
std::vector<int> FirstRows(const std::vector<Group>& groups, int columns);
// Field `index` of `group`, the group beginning at row `firstRow`.
Place PlaceInGroup(int index, Group group, int firstRow, int columns);

// The pixels a grid of `shape` covers.
int WidthOf(GridShape shape, CellSize cell);
int HeightOf(GridShape shape, CellSize cell);

// The chart goes below the grid, or beside it when the window is wider
// than tall.
enum class ChartSide { Below, Beside };
ChartSide SideFor(int width, int height);

// How the grid and the chart share `total` pixels along the side they
// share: the grid what it needs, but never so much that the chart gets
// less than `chartMinimum`, nor less than `gridMinimum` itself; the chart
// takes the rest, the extra space included.
struct Share {
    int grid = 0;
    int chart = 0;
};
Share Split(int total, int gridNeeds, int gridMinimum, int chartMinimum);

}  // namespace SatelliteLayout

}  // namespace orvanta::app
