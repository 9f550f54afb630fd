// SPDX-License-Identifier: GPL-3.0-or-later
#include "decode/ObcClock.h"

namespace orvanta {

namespace {

constexpr std::int64_t kUnixJ2000 = 946728000;  // 2000-01-01 12:00:00

}  // namespace

// 0 gives 946728000; -946728000 gives the Unix epoch itself.
std::int64_t ObcClock::UnixSeconds(std::int64_t seconds) {
    return kUnixJ2000 + seconds;
}

CalendarDateTime ObcClock::J2000DateTime(std::int64_t seconds) {
    return CalendarDateTime::FromUnixSeconds(kUnixJ2000 + seconds);
}

std::string ObcClock::IsoText(std::int64_t seconds) {
    return IsoText(J2000DateTime(seconds));
}

// Both overloads end here, so the seconds overload gives the same text as converting with
// J2000DateTime first.
std::string ObcClock::IsoText(const CalendarDateTime& t) {
    return t.Text('T');
}

}  // namespace orvanta
