// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "limits/ChannelLimits.h"
#include "model/ChannelCatalogue.h"

namespace orvanta {

// The limits of the channels that have any, by channel index: the built-in
// beacon's channels, or the fields of a satellite defined by data.
class LimitTable {
  public:
    explicit LimitTable(std::size_t channels = ChannelCatalogue::Count) : limits_(channels) {}

    std::size_t Size() const { return limits_.size(); }
    void Set(std::size_t channel, const ChannelLimits& limits) { limits_.at(channel) = limits; }
    // Null for a channel without limits.
    const ChannelLimits* For(std::size_t channel) const {
        const auto& l = limits_.at(channel);
        return l ? &*l : nullptr;
    }
    LimitState StateOf(std::size_t channel, double value) const {
        const ChannelLimits* l = For(channel);
        return l ? l->StateOf(value) : LimitState::InBounds;
    }

  private:
    std::vector<std::optional<ChannelLimits>> limits_;
};

}  // namespace orvanta
