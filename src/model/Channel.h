// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "model/BeaconField.h"
#include "model/DisplayRule.h"
#include "model/GridPlace.h"

namespace orvanta {

// One telemetry channel: how the operator sees it and where the beacon carries it.
struct Channel {
    std::string_view Caption;
    std::string_view Unit;  // empty for channels without a unit
    DisplayRule Rule = DisplayRule::Integer;
    std::optional<GridPlace> Place;  // channel 58 has none: decoded, never shown in the grid
    BeaconField Field;
};

}  // namespace orvanta
