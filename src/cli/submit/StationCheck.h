// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "net/SidsStation.h"
#include "settings/StationSettings.h"

namespace orvanta::cli {

// Whether the station's settings are all a frame database needs, and sound.
namespace StationCheck {

struct Result {
    std::optional<SidsStation> Station;
    std::string Problem;  // what is missing or wrong, when Station is not set
};
Result ForSubmit(const StationSettings& settings);

}  // namespace StationCheck

}  // namespace orvanta::cli
