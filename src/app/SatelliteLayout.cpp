// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteLayout.h"

#include <algorithm>

namespace orvanta::app::SatelliteLayout {

namespace {

int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// How many cells of `extent` with `gap` between them fit in `room`.
int CellsIn(int room, int extent, int gap) {
    const int step = std::max(1, extent + gap);
    return std::max(0, (room + gap) / step);
}

}  // namespace

GridShape Reflow(int fields, int width, CellSize cell) {
    if (fields <= 0) {
        return {1, 0};
    }
    const int columns = std::clamp(CellsIn(width, cell.width, cell.gap), 1, fields);
    return {columns, CeilDiv(fields, columns)};
}

GridShape FitHeight(int fields, int height, CellSize cell) {
    if (fields <= 0) {
        return {1, 0};
    }
    const int rows = std::clamp(CellsIn(height, cell.height, cell.gap), 1, fields);
    const int columns = CeilDiv(fields, rows);
    return {columns, CeilDiv(fields, columns)};
}

Place PlaceOf(int index, GridShape shape) {
    const int rows = std::max(1, shape.rows);
    return {index % rows, index / rows};
}

int WidthOf(GridShape shape, CellSize cell) {
    return shape.columns <= 0 ? 0 : shape.columns * cell.width + (shape.columns - 1) * cell.gap;
}

int HeightOf(GridShape shape, CellSize cell) {
    return shape.rows <= 0 ? 0 : shape.rows * cell.height + (shape.rows - 1) * cell.gap;
}

ChartSide SideFor(int width, int height) {
    return width > height ? ChartSide::Beside : ChartSide::Below;
}

Share Split(int total, int gridNeeds, int gridMinimum, int chartMinimum) {
    const int most = std::max(gridMinimum, total - chartMinimum);
    const int grid = std::clamp(gridNeeds, std::min(gridMinimum, total), std::min(most, total));
    return {grid, std::max(0, total - grid)};
}

}  // namespace orvanta::app::SatelliteLayout
