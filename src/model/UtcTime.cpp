// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/UtcTime.h"

#include <chrono>

#include "model/CalendarDateTime.h"

namespace orvanta {

namespace {

// Reads `count` decimal digits starting at `at` into `value`, as in Digits(t, 0, 4, y) giving 2023
// for "2023-04-20". It returns false at the first position that lies past the end or holds no
// digit, so a short text needs no size check beforehand.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The instant together with where its text stops. ParseMs uses that position to judge what follows
// the seconds, and ParseStampMs ignores it.
struct Parsed {
    std::int64_t Ms;
    std::size_t End;  // where the text after the seconds and fraction begins
};

// "YYYY-MM-DD" at the start: the midnight it begins.
std::optional<std::int64_t> ParseDate(std::string_view t) {
    int y, mo, d;
    if (t.size() < 10 || t[4] != '-' || t[7] != '-' || !Digits(t, 0, 4, y) ||
        !Digits(t, 5, 2, mo) || !Digits(t, 8, 2, d)) {
        return std::nullopt;
    }
    using namespace std::chrono;
    // The digit checks let through values such as month 13 or 2023-02-29. ok() rejects any date
    // the calendar lacks.
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(d)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    // sys_days counts days from 1970-01-01, so "1970-01-02" gives 1 * 86400 * 1000 = 86400000, and
    // a date before 1970 gives a negative value.
    return static_cast<std::int64_t>(sys_days{date}.time_since_epoch().count()) * 86400 * 1000;
}

// " HH:MM:SS" or "THH:MM:SS" from the eleventh character, with an optional
// fraction: the time of day.
std::optional<Parsed> ParseTime(std::string_view t) {
    int h, mi, s;
    // A second of 60 is accepted for a leap second; it simply adds up to the next minute's first
    // second.
    if (t.size() < 19 || (t[10] != ' ' && t[10] != 'T') || t[13] != ':' || t[16] != ':' ||
        !Digits(t, 11, 2, h) || !Digits(t, 14, 2, mi) || !Digits(t, 17, 2, s) || h > 23 ||
        mi > 59 || s > 60) {
        return std::nullopt;
    }
    // For example, 14:13:20 gives (50400 + 780 + 20) * 1000 = 51200000.
    std::int64_t ms = (h * 3600 + mi * 60 + s) * std::int64_t{1000};
    std::size_t at = 19;
    if (at < t.size() && t[at] == '.') {
        std::size_t digits = 0;
        // The first fraction digit weighs 100 ms, the next 10 and the third 1. From the fourth on
        // the scale is 0, so ".1239" gives 123. At most nine digits are read, and a tenth stays in
        // the rest, where ParseMs refuses it.
        int scale = 100;
        for (++at; at < t.size() && t[at] >= '0' && t[at] <= '9' && digits < 9; ++at, ++digits) {
            ms += (t[at] - '0') * scale;
            scale /= 10;
        }
        // A dot with no digit after it makes the whole time unreadable.
        if (digits == 0) {
            return std::nullopt;
        }
    }
    return Parsed{ms, at};
}

std::optional<Parsed> ParseFront(std::string_view t) {
    const auto time = ParseTime(t);
    // The date is read only once the time has been read, so either half failing yields nothing.
    const auto date = time ? ParseDate(t) : std::nullopt;
    if (!date) {
        return std::nullopt;
    }
    return Parsed{*date + time->Ms, time->End};
}

// Rounds toward negative infinity: FloorDiv(-1, 1000) is 0 - 1 = -1, where plain division gives 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}  // namespace

std::optional<std::int64_t> UtcTime::ParseMs(std::string_view text) {
    const auto parsed = ParseFront(text);
    if (!parsed) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(parsed->End);
    // Only nothing or exactly "Z" may follow, so "+00:00" or "Z " leave the text unreadable.
    if (!rest.empty() && rest != "Z") {
        return std::nullopt;
    }
    return parsed->Ms;
}

std::optional<std::int64_t> UtcTime::ParseStampMs(std::string_view text) {
    const auto parsed = ParseFront(text);
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->Ms;
}

std::optional<std::int64_t> UtcTime::StampDateMs(std::string_view text) {
    return ParseDate(text);
}

std::optional<std::int64_t> UtcTime::StampTimeOfDayMs(std::string_view text) {
    const auto parsed = ParseTime(text);
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->Ms;
}

std::string UtcTime::IsoMsText(std::int64_t ms) {
    std::string text;
    AppendIsoMs(text, ms);
    return text;
}

void UtcTime::AppendIsoMs(std::string& out, std::int64_t ms) {
    // Flooring keeps the fraction within 0..999 for instants before 1970. For ms = -1, seconds is
    // -1 and fraction is 999, which is written as 1969-12-31T23:59:59.999Z.
    const std::int64_t seconds = FloorDiv(ms, 1000);
    const auto fraction = static_cast<int>(ms - seconds * 1000);
    CalendarDateTime::FromUnixSeconds(seconds).AppendText(out, 'T');
    const char tail[] = {'.', static_cast<char>('0' + fraction / 100),
                         static_cast<char>('0' + fraction / 10 % 10),
                         static_cast<char>('0' + fraction % 10), 'Z'};
    out.append(tail, sizeof tail);
}

std::string UtcTime::StampText(std::int64_t ms) {
    // The milliseconds are floored away, so 999 ms before the next second still shows the earlier
    // second.
    return CalendarDateTime::FromUnixSeconds(FloorDiv(ms, 1000)).Text(' ');
}

}  // namespace orvanta
