// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteLayout.h"

#include <algorithm>

namespace orvanta::app::SatelliteLayout {

namespace {

int CeilDiv(int a, int b) {
    // Rounds up for positive b: CeilDiv(7, 3) is 3 and CeilDiv(0, 3) is 0. Callers pass at least 1
    // as b.
    return (a + b - 1) / b;
}

// How many cells of `extent` with `gap` between them fit in `room`.
int CellsIn(int room, int extent, int gap) {
    const int step = std::max(1, extent + gap);
    // n cells take n*extent + (n-1)*gap, so adding one gap to `room` makes it a whole number of
    // steps. Room 100, extent 30 and gap 5 give 105 / 35 = 3 cells, exactly 100 pixels.
    return std::max(0, (room + gap) / step);
}

}  // namespace

GridShape Reflow(int fields, int width, CellSize cell) {
    return ReflowGroups({Group{false, fields}}, width, cell);
}

GridShape FitHeight(int fields, int height, CellSize cell) {
    return FitHeightGroups({Group{false, fields}}, height, cell);
}

namespace {

int LargestGroup(const std::vector<Group>& groups) {
    int largest = 0;
    for (const Group& group : groups) {
        largest = std::max(largest, group.fields);
    }
    return largest;
}

}  // namespace

int RowsOf(const std::vector<Group>& groups, int columns) {
    int rows = 0;
    for (const Group& group : groups) {
        // Each group takes its heading row plus its fields spread over `columns`. Groups headed 5
        // and unheaded 3 in 2 columns take 1 + 3 + 2 = 6 rows.
        rows += (group.headed ? 1 : 0) + CeilDiv(group.fields, std::max(1, columns));
    }
    return rows;
}

std::vector<int> FirstRows(const std::vector<Group>& groups, int columns) {
    std::vector<int> first;
    first.reserve(groups.size());
    int row = 0;
    for (const Group& group : groups) {
        // The row is recorded before the group's rows are added, so the example in RowsOf gives
        // first rows 0 and 4.
        first.push_back(row);
        row += (group.headed ? 1 : 0) + CeilDiv(group.fields, std::max(1, columns));
    }
    return first;
}

GridShape ReflowGroups(const std::vector<Group>& groups, int width, CellSize cell) {
    const int largest = LargestGroup(groups);
    // With no fields at all there is one column, and the rows are the heading rows only.
    if (largest <= 0) {
        return {1, RowsOf(groups, 1)};
    }
    const int columns = std::clamp(CellsIn(width, cell.width, cell.gap), 1, largest);
    return {columns, RowsOf(groups, columns)};
}

// The rows never grow with the columns, so the fewest that fit are found
// by halving.
GridShape FitHeightGroups(const std::vector<Group>& groups, int height, CellSize cell) {
    const int largest = LargestGroup(groups);
    if (largest <= 0) {
        return {1, RowsOf(groups, 1)};
    }
    // Looks for the fewest columns, from 1 to `largest`, whose rows fit. With 10 fields and 4 rows
    // fitting it tries 5 columns (2 rows), 3 (4 rows) and 2 (5 rows), and ends at 3.
    const int rowsFit = CellsIn(height, cell.height, cell.gap);
    int low = 1;
    int high = largest;  // taken when not even that fits
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (RowsOf(groups, middle) <= rowsFit) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return {low, RowsOf(groups, low)};
}

Place PlaceInGroup(int index, Group group, int firstRow, int columns) {
    const int rows = CeilDiv(group.fields, std::max(1, columns));
    Place place = PlaceOf(index, {columns, rows});
    // Uses only this group's rows. A headed group of 5 fields in 2 columns from row 4 has 3 rows,
    // so index 4 is row 1, column 1, then row 1 + 4 + 1 = 6.
    place.row += firstRow + (group.headed ? 1 : 0);
    return place;
}

Place PlaceOf(int index, GridShape shape) {
    // Places fields column by column; a shape with no rows counts as one row, so there is no
    // division by zero.
    const int rows = std::max(1, shape.rows);
    return {index % rows, index / rows};
}

int WidthOf(GridShape shape, CellSize cell) {
    // n cells and n-1 gaps: 3 columns of 60 with gap 10 cover 200.
    return shape.columns <= 0 ? 0 : shape.columns * cell.width + (shape.columns - 1) * cell.gap;
}

int HeightOf(GridShape shape, CellSize cell) {
    return shape.rows <= 0 ? 0 : shape.rows * cell.height + (shape.rows - 1) * cell.gap;
}

ChartSide SideFor(int width, int height) {
    // A square window puts the chart below.
    return width > height ? ChartSide::Beside : ChartSide::Below;
}

Share Split(int total, int gridNeeds, int gridMinimum, int chartMinimum) {
    // gridMinimum wins over chartMinimum. Total 500, needs 400 and minima 100 and 200 give grid
    // 300 and chart 200; total 250 gives grid 100 and chart 150.
    const int most = std::max(gridMinimum, total - chartMinimum);
    const int grid = std::clamp(gridNeeds, std::min(gridMinimum, total), std::min(most, total));
    return {grid, std::max(0, total - grid)};
}

}  // namespace orvanta::app::SatelliteLayout
