// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

// A station's latitude and longitude in degrees, north and east positive,
// read from what an operator writes and written as frame databases want it.
namespace Coordinate {

// "41.8", "-33.92", "41.8N" or "33.92 s": degrees, signed or with the
// hemisphere's letter (then without a sign), within +-90.
std::optional<double> ParseLatitude(std::string_view text);
// The same with E and W, within +-180.
std::optional<double> ParseLongitude(std::string_view text);

// "41.8N", "33.92S": at most six decimals (a tenth of a metre), no
// trailing zeros; the equator counts as north.
std::string LatitudeText(double degrees);
// "12.5E", "70.1W"; the prime meridian counts as east.
std::string LongitudeText(double degrees);

}  // namespace Coordinate

}  // namespace orvanta
