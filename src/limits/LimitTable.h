// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>

#include "limits/ChannelLimits.h"
#include "model/ChannelCatalogue.h"

namespace orvanta {

// The limits of the channels that have any, by channel index.
class LimitTable {
  public:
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
    std::array<std::optional<ChannelLimits>, ChannelCatalogue::Count> limits_{};
};

}  // namespace orvanta
