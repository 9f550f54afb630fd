// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace orvanta::app {
namespace {

namespace L = SatelliteLayout;

constexpr L::CellSize kCell{300, 24, 6};

TEST(SatelliteLayoutTest, ColumnsReflowWithTheWidth) {
    struct Case {
        int fields;
        int width;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {300, 299, 1, 300},                   // narrower than one cell: still one column
        {300, 300, 1, 300},                   // exactly one
        {300, 605, 1, 300},                   // one pixel short of two with their gap
        {300, 606, 2, 150},                   // two with the gap between
        {300, 1920, 6, 50},                   // 6 * 300 + 5 * 6 = 1830
        {7, 1920, 6, 2},                      // a short last column
        {3, 1920, 3, 1},                      // never more columns than fields
        {1, 1920, 1, 1},    {0, 1920, 1, 0},  // no fields: an empty grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fields) + " fields in " + std::to_string(c.width));
        const L::GridShape shape = L::Reflow(c.fields, c.width, kCell);
        EXPECT_EQ(shape.columns, c.columns);
        EXPECT_EQ(shape.rows, c.rows);
        if (c.columns > 1) {
            EXPECT_LE(L::WidthOf(shape, kCell), c.width);
        }
    }
}

TEST(SatelliteLayoutTest, FittingAHeightTakesTheFewestColumns) {
    struct Case {
        int fields;
        int height;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {300, 20, 300, 1},                      // not even one row fits: one row all the same
        {300, 24, 300, 1}, {300, 600, 15, 20},  // 20 rows of 30 pixels, the last without its gap
        {10, 600, 1, 10},  {0, 600, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fields) + " fields in " + std::to_string(c.height));
        const L::GridShape shape = L::FitHeight(c.fields, c.height, kCell);
        EXPECT_EQ(shape.columns, c.columns);
        EXPECT_EQ(shape.rows, c.rows);
        EXPECT_GE(shape.columns * shape.rows, c.fields);
    }
}

// Every field gets a place of its own inside the grid, down the columns.
TEST(SatelliteLayoutTest, FieldsGoDownEachColumnAndNoneShareAPlace) {
    for (const int fields : {1, 7, 50, 300}) {
        for (const int width : {100, 700, 1366, 1920}) {
            const L::GridShape shape = L::Reflow(fields, width, kCell);
            std::set<std::pair<int, int>> taken;
            for (int i = 0; i < fields; ++i) {
                const L::Place p = L::PlaceOf(i, shape);
                EXPECT_LT(p.row, shape.rows);
                EXPECT_LT(p.column, shape.columns);
                EXPECT_TRUE(taken.insert({p.row, p.column}).second);
            }
        }
    }
    const L::GridShape shape{3, 4};
    EXPECT_EQ(L::PlaceOf(3, shape).row, 3);
    EXPECT_EQ(L::PlaceOf(4, shape).row, 0);
    EXPECT_EQ(L::PlaceOf(4, shape).column, 1);
}

TEST(SatelliteLayoutTest, GridExtentCountsGapsBetweenCellsOnly) {
    EXPECT_EQ(L::WidthOf({3, 1}, kCell), 3 * 300 + 2 * 6);
    EXPECT_EQ(L::HeightOf({1, 10}, kCell), 10 * 24 + 9 * 6);
    EXPECT_EQ(L::HeightOf({1, 0}, kCell), 0);
}

TEST(SatelliteLayoutTest, TheChartGoesBesideOnlyWhenWiderThanTall) {
    EXPECT_EQ(L::SideFor(1920, 1080), L::ChartSide::Beside);
    EXPECT_EQ(L::SideFor(1366, 768), L::ChartSide::Beside);
    EXPECT_EQ(L::SideFor(800, 800), L::ChartSide::Below);
    EXPECT_EQ(L::SideFor(768, 1366), L::ChartSide::Below);
}

TEST(SatelliteLayoutTest, TheChartTakesTheExtraSpaceButTheGridItsMinimum) {
    struct Case {
        int total;
        int gridNeeds;
        int grid;
    };
    // Grid at least 100, chart at least 300.
    const Case cases[] = {
        {1000, 200, 200},  // the grid needs little: the chart takes the rest
        {1000, 900, 700},  // the grid would crowd out the chart: it scrolls
        {1000, 50, 100},   // never below the grid's minimum
        {350, 900, 100},   // too small for both minimums: the grid keeps its own
        {80, 900, 80},     // smaller than the grid's minimum: all of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " for a grid of " + std::to_string(c.gridNeeds));
        const L::Share share = L::Split(c.total, c.gridNeeds, 100, 300);
        EXPECT_EQ(share.grid, c.grid);
        EXPECT_EQ(share.grid + share.chart, c.total);
    }
}

// A heading takes a row of its own; a group's fields go down its columns.
TEST(SatelliteLayoutTest, GroupsTakeTheirHeadingsRowsAndTheirFieldsRows) {
    struct Case {
        const char* what;
        std::vector<L::Group> groups;
        int width;
        int columns;
        int rows;
        std::vector<int> firstRows;
    };
    const Case cases[] = {
        {"top-level fields only, as without groups", {{false, 7}}, 1920, 6, 2, {0}},
        {"a heading over one column", {{true, 3}}, 300, 1, 4, {0}},
        {"top level, then two headings",
         {{false, 2}, {true, 5}, {true, 1}},
         1000,
         3,
         1 + (1 + 2) + (1 + 1),
         {0, 1, 4}},
        {"columns no more than the largest group has fields",
         {{true, 2}, {true, 3}},
         1920,
         3,
         (1 + 1) + (1 + 1),
         {0, 2}},
        {"no groups", {}, 1920, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const L::GridShape shape = L::ReflowGroups(c.groups, c.width, kCell);
        EXPECT_EQ(shape.columns, c.columns);
        EXPECT_EQ(shape.rows, c.rows);
        EXPECT_EQ(L::RowsOf(c.groups, shape.columns), c.rows);
        EXPECT_EQ(L::FirstRows(c.groups, shape.columns), c.firstRows);
    }
}

// Every field of every group has a place of its own, below its heading and
// above the next group's first row.
TEST(SatelliteLayoutTest, AGroupsFieldsStandBetweenItsHeadingAndTheNextGroup) {
    const std::vector<L::Group> groups{{false, 3}, {true, 7}, {true, 1}, {true, 12}};
    for (const int columns : {1, 2, 3, 5, 12}) {
        SCOPED_TRACE(columns);
        const std::vector<int> first = L::FirstRows(groups, columns);
        const int rows = L::RowsOf(groups, columns);
        std::set<std::pair<int, int>> taken;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const int end = g + 1 < groups.size() ? first[g + 1] : rows;
            for (int i = 0; i < groups[g].fields; ++i) {
                const L::Place p = L::PlaceInGroup(i, groups[g], first[g], columns);
                EXPECT_GE(p.row, first[g] + (groups[g].headed ? 1 : 0));
                EXPECT_LT(p.row, end);
                EXPECT_LT(p.column, columns);
                EXPECT_TRUE(taken.insert({p.row, p.column}).second);
            }
        }
    }
    // Down the first column, then the next: 7 fields in 3 columns, 3 rows.
    const L::Place fourth = L::PlaceInGroup(3, {true, 7}, 10, 3);
    EXPECT_EQ(fourth.row, 11);
    EXPECT_EQ(fourth.column, 1);
}

TEST(SatelliteLayoutTest, FittingGroupsToAHeightTakesTheFewestColumns) {
    struct Case {
        std::vector<L::Group> groups;
        int height;
        int columns;
    };
    // Rows of 30 pixels: 600 holds 20.
    const Case cases[] = {
        {{{false, 300}}, 600, 15},                     // as without groups
        {{{true, 10}, {true, 10}}, 600, 2},            // 2 + 2 * 10 rows do not fit: 2 + 2 * 5
        {{{true, 30}, {true, 2}, {true, 2}}, 600, 2},  // 3 headings + 15 + 1 + 1
        {{{true, 5}, {true, 5}}, 20, 5},               // nothing fits: as wide as the largest
    };
    for (const Case& c : cases) {
        const L::GridShape shape = L::FitHeightGroups(c.groups, c.height, kCell);
        EXPECT_EQ(shape.columns, c.columns);
        EXPECT_EQ(shape.rows, L::RowsOf(c.groups, c.columns));
    }
}

}  // namespace
}  // namespace orvanta::app
