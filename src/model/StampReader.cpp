// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StampReader.h"

#include <algorithm>
#include <cstring>

#include "model/StampShape.h"
#include "model/UtcTime.h"

namespace orvanta {

namespace {

int TwoDigits(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// The time of day of a text of the stamp's form, or `unreadable`: only the
// ranges are left to check. Stamps rarely carry a fraction; it is read the
// general way.
std::int64_t TimeOfDayMs(std::string_view text, std::int64_t unreadable) {
    if (text.size() > StampShape::Length && text[StampShape::Length] == '.') {
        return UtcTime::StampTimeOfDayMs(text).value_or(unreadable);
    }
    const int h = TwoDigits(text, 11);
    const int mi = TwoDigits(text, 14);
    const int s = TwoDigits(text, 17);
    if (h > 23 || mi > 59 || s > 60) {
        return unreadable;
    }
    return (h * 3600 + mi * 60 + s) * std::int64_t{1000};
}

}  // namespace

std::optional<std::int64_t> StampReader::ParseMs(std::string_view text) {
    if (text.size() < StampShape::Length || !StampShape::Matches(text.data())) {
        return std::nullopt;  // either half unreadable leaves the whole unreadable
    }
    return ParseMatchingMs(text);
}

std::int64_t StampReader::MatchingMs(std::string_view text) {
    const std::int64_t time = TimeOfDayMs(text, Unreadable);
    if (time == Unreadable) {
        return Unreadable;
    }
    const std::string_view date = text.substr(0, DateLength);
    if (!known_ || std::memcmp(date.data(), date_.data(), DateLength) != 0) {
        const auto ms = UtcTime::StampDateMs(date);
        if (!ms) {
            return Unreadable;
        }
        std::copy(date.begin(), date.end(), date_.begin());
        dateMs_ = *ms;
        known_ = true;
    }
    return dateMs_ + time;
}

}  // namespace orvanta
