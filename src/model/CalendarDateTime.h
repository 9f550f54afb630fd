// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace orvanta {

// A civil date and time of day, with no zone.
struct CalendarDateTime {
    int Year = 2000;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    // Seconds since 1970-01-01 00:00:00, without leap seconds.
    static CalendarDateTime FromUnixSeconds(std::int64_t seconds);

    bool IsMidnight() const { return Hour == 0 && Minute == 0 && Second == 0; }

    // "YYYY-MM-DD" `separator` "HH:MM:SS", for years 0 to 9999.
    std::string Text(char separator) const;
    // The same text added to `out`, which writers reuse line after line.
    void AppendText(std::string& out, char separator) const;

    friend bool operator==(const CalendarDateTime&, const CalendarDateTime&) = default;
};

}  // namespace orvanta
