// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "model/Channel.h"

namespace orvanta {

// The 76 channels of a beacon, numbered 0 to 75. The numbering is shared by
// the decoder, the grid, the chart and both exports.
namespace ChannelCatalogue {

inline constexpr std::size_t Count = 76;

const Channel& At(std::size_t index);
std::span<const Channel, Count> All();

}  // namespace ChannelCatalogue

}  // namespace orvanta
