#include "decode/ObcClock.h"

#include <chrono>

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

// Written digit by digit: the CLI writes one per beacon, and printf would
// dominate the cost of a JSON line.
std::string ObcClock::IsoText(const CalendarDateTime& t) {
    std::string text = "0000-00-00T00:00:00";
    auto put = [&text](std::size_t at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10) {
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        }
    };
    put(0, t.Year, 4);
    put(5, t.Month, 2);
    put(8, t.Day, 2);
    put(11, t.Hour, 2);
    put(14, t.Minute, 2);
    put(17, t.Second, 2);
    return text;
}

}  // namespace orvanta
