// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "model/CalendarDateTime.h"

namespace orvanta {

// The satellite's on-board clock counts seconds from 2000-01-01 12:00:00,
// without zone or leap seconds. The locale's text form is made where the
// time is shown; the core offers only the ISO form.
namespace ObcClock {

CalendarDateTime J2000DateTime(std::int64_t seconds);
// The same instant in seconds since 1970-01-01 00:00:00.
std::int64_t UnixSeconds(std::int64_t seconds);

// "YYYY-MM-DDTHH:MM:SS"
std::string IsoText(std::int64_t seconds);
std::string IsoText(const CalendarDateTime& t);

}  // namespace ObcClock

}  // namespace orvanta
