#pragma once

namespace orvanta {

// A civil date and time of day, with no zone.
struct CalendarDateTime {
    int Year = 2000;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    bool IsMidnight() const { return Hour == 0 && Minute == 0 && Second == 0; }

    friend bool operator==(const CalendarDateTime&, const CalendarDateTime&) = default;
};

}  // namespace orvanta
