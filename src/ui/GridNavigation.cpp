// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/GridNavigation.h"

#include <algorithm>

#include "model/ChannelCatalogue.h"

namespace orvanta::ui {

// A channel is shown only when its index is inside the catalogue and it has a grid place; the
// range test comes first, so At is never asked for an index at or past Count.
bool GridNavigation::Shown(std::size_t channel) {
    return channel < ChannelCatalogue::Count && ChannelCatalogue::At(channel).Place.has_value();
}

std::vector<std::size_t> GridNavigation::ColumnOrder() {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < ChannelCatalogue::Count; ++i) {
        if (Shown(i)) {
            order.push_back(i);
        }
    }
    // Column first, then row: places (0,2), (1,0) and (0,0) come out as (0,0), (0,2), (1,0), which
    // is the Tab order.
    std::ranges::sort(order, [](std::size_t a, std::size_t b) {
        const GridPlace& p = *ChannelCatalogue::At(a).Place;
        const GridPlace& q = *ChannelCatalogue::At(b).Place;
        return p.Column != q.Column ? p.Column < q.Column : p.Row < q.Row;
    });
    return order;
}

std::optional<std::size_t> GridNavigation::Next(std::size_t channel, Step step) {
    if (!Shown(channel)) {
        return std::nullopt;
    }
    if (step == Step::Up || step == Step::Down) {
        const std::vector<std::size_t> order = ColumnOrder();
        // The channel passed the Shown test, so it is in the order and `at` is never end().
        const auto at = std::ranges::find(order, channel);
        if (step == Step::Up) {
            return at == order.begin() ? std::nullopt : std::optional(*(at - 1));
        }
        return at + 1 == order.end() ? std::nullopt : std::optional(*(at + 1));
    }
    const GridPlace& place = *ChannelCatalogue::At(channel).Place;
    // Left or right wants the same row one column over. From (2,3), Left looks for (1,3); if that
    // column has no channel on row 3, nothing is returned.
    const GridPlace wanted{place.Column + (step == Step::Left ? -1 : 1), place.Row};
    for (std::size_t i = 0; i < ChannelCatalogue::Count; ++i) {
        if (Shown(i) && *ChannelCatalogue::At(i).Place == wanted) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace orvanta::ui
