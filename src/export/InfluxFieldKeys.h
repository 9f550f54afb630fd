// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::InfluxFieldKeys {

// A channel's field name in the database, derived from its caption so that
// dashboards and queries keep working from one release to the next: lower
// case, every run of characters other than a-z and 0-9 made one "_", none
// at either end ("Batt Temp #1" gives "batt_temp_1"). A caption without a
// letter or digit gives "channel".
std::string FromCaption(std::string_view caption);

// The keys of all captions in order; a key met before gets "_2", "_3", ...
// so that two channels with the same caption stay two fields.
std::vector<std::string> Unique(std::span<const std::string_view> captions);

// The field keys of a satellite definition's fields, escaped for a line,
// each its field's name as the definition writes it. The database keeps
// "time" for the point's time and drops a field of that name, so that one
// is written "time_"; and two keys never meet in one line, so a key that
// another field's name or an earlier key already takes ("time_" when the
// definition names a field so too, or two names that escape alike) gets
// one more "_" until it is free.
std::vector<std::string> ForFields(std::span<const std::string_view> names);

}  // namespace orvanta::InfluxFieldKeys
