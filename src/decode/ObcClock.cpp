#include "decode/ObcClock.h"

#include <chrono>
#include <cstdio>

namespace orvanta {

CalendarDateTime ObcClock::J2000DateTime(std::int64_t seconds) {
    using namespace std::chrono;
    constexpr sys_days kEpochDay = year{2000} / January / 1;
    const auto instant = kEpochDay + hours{12} + std::chrono::seconds{seconds};
    const auto day = floor<days>(instant);
    const year_month_day ymd{day};
    const hh_mm_ss tod{instant - day};
    return CalendarDateTime{static_cast<int>(ymd.year()),
                            static_cast<int>(static_cast<unsigned>(ymd.month())),
                            static_cast<int>(static_cast<unsigned>(ymd.day())),
                            static_cast<int>(tod.hours().count()),
                            static_cast<int>(tod.minutes().count()),
                            static_cast<int>(tod.seconds().count())};
}

std::string ObcClock::IsoText(std::int64_t seconds) {
    return IsoText(J2000DateTime(seconds));
}

std::string ObcClock::IsoText(const CalendarDateTime& t) {
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year, t.Month,
                                t.Day, t.Hour, t.Minute, t.Second);
    return std::string(text, static_cast<std::size_t>(n));
}

}  // namespace orvanta
