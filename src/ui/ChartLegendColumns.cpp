// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartLegendColumns.h"

#include <algorithm>

namespace orvanta::ui {

namespace {

// Entry i goes to column i % columns, so entries are placed row by row. The total is each column's
// widest entry plus spacing between columns.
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

int ChartLegendColumns::Fitting(const std::vector<int>& widths, int spacing, int available) {
    // Counts are tried from one column per entry down to two, and the first that fits wins. For
    // example, widths 50, 80 and 60 with spacing 10 in 150 px: three columns need 210, while two
    // need 60 + 80 + 10 = 150, so 2 is returned.
    for (int columns = static_cast<int>(widths.size()); columns > 1; --columns) {
        if (WidthIn(widths, columns, spacing) <= available) {
            return columns;
        }
    }
    // When nothing fits, and also for no entries, one column is used.
    return 1;
}

}  // namespace orvanta::ui
