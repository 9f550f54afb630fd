// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ChannelCatalogue.h"

#include <cassert>

#include "model/ChannelTable.h"

namespace orvanta {

const Channel& ChannelCatalogue::At(std::size_t index) {
    // The assert checks only in builds with asserts enabled; the reference points into a static
    // table, so it stays valid.
    assert(index < Count);
    return ChannelTable[index];
}

std::span<const Channel, ChannelCatalogue::Count> ChannelCatalogue::All() {
    // The fixed-extent span walks the table in channel number order.
    return ChannelTable;
}

}  // namespace orvanta
