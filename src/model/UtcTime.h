// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

// Reception instants as milliseconds since 1970-01-01 00:00:00 UTC, read
// from and written as the texts stations and databases use.
namespace UtcTime {

// The last instant whose text keeps its four-digit year, 9999-12-31
// 23:59:59.999: a later one would be written as year 0000.
inline constexpr std::int64_t LastMs = 253402300799999;

// "YYYY-MM-DD HH:MM:SS" or with "T" for the blank, optionally followed by
// a fraction of up to nine digits and by "Z"; anything else after the
// seconds makes it unreadable. Loggers write UTC without a zone mark.
std::optional<std::int64_t> ParseMs(std::string_view text);

// The same, but text after the seconds is ignored: a logger's time stamp
// frame may carry more than the time itself.
std::optional<std::int64_t> ParseStampMs(std::string_view text);

// The two halves of a stamp, for readers that remember the day: the
// midnight "YYYY-MM-DD" at the start begins, and the time of day from the
// eleventh character on. ParseStampMs gives their sum when both are there
// and nothing otherwise.
std::optional<std::int64_t> StampDateMs(std::string_view text);
std::optional<std::int64_t> StampTimeOfDayMs(std::string_view text);

// "2023-04-20T14:13:20.123Z", as a new text or added to `out`.
std::string IsoMsText(std::int64_t ms);
void AppendIsoMs(std::string& out, std::int64_t ms);
// "2023-04-20 14:13:20", the form of the logger's text stamps.
std::string StampText(std::int64_t ms);

}  // namespace UtcTime

}  // namespace orvanta
