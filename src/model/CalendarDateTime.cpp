// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CalendarDateTime.h"

#include <chrono>

namespace orvanta {

// Flooring to whole days keeps the time of day between 0 and 86399 seconds even before 1970, so -1
// gives 1969-12-31 23:59:59 rather than a negative time.
CalendarDateTime CalendarDateTime::FromUnixSeconds(std::int64_t seconds) {
    using namespace std::chrono;
    const sys_seconds instant{std::chrono::seconds{seconds}};
    const auto day = floor<days>(instant);
    const year_month_day ymd{day};
    const hh_mm_ss tod{instant - day};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(tod.hours().count()),
            static_cast<int>(tod.minutes().count()),
            static_cast<int>(tod.seconds().count())};
}

// Written digit by digit: the command line writes one per beacon, and
// printf would dominate the cost of a JSON line.
std::string CalendarDateTime::Text(char separator) const {
    // Built through AppendText so that both methods always produce the same text.
    std::string text;
    AppendText(text, separator);
    return text;
}

void CalendarDateTime::AppendText(std::string& out, char separator) const {
    const std::size_t start = out.size();
    // The template fixes the dashes, colons and widths; each digit is then written over its place.
    out.append("0000-00-00 00:00:00");
    // The pointer is taken only after the append, because the append may have moved the string's
    // buffer.
    char* text = out.data() + start;
    // Index 10 is the gap between the date and the time.
    text[10] = separator;
    auto put = [text](std::size_t at, int value, int width) {
        // Digits are written from the right, one per place; a value wider than `width` loses its
        // high digits (year 12345 gives "2345"), and Month 7 with width 2 gives '7' at 6, then '0'
        // at 5, so "07".
        for (int i = width - 1; i >= 0; --i, value /= 10) {
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        }
    };
    put(0, Year, 4);
    put(5, Month, 2);
    put(8, Day, 2);
    put(11, Hour, 2);
    put(14, Minute, 2);
    put(17, Second, 2);
}

}  // namespace orvanta
