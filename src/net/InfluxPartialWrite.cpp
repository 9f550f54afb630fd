// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/InfluxPartialWrite.h"

#include <algorithm>
#include <charconv>

namespace orvanta::InfluxPartialWrite {

namespace {

constexpr std::string_view kPartial = "partial write";
constexpr std::string_view kDropped = "dropped=";
constexpr std::string_view kUnparsed = "unable to parse '";

// Restarts one past each find, so overlapping occurrences are counted as well.
std::size_t Occurrences(std::string_view text, std::string_view word) {
    std::size_t count = 0;
    for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

// The count is the last "dropped=": a point quoted in the text comes before
// it and may hold the same word.
std::optional<std::size_t> NotStored(std::string_view body, std::size_t lines) {
    const auto partial = body.find(kPartial);
    const auto dropped = body.rfind(kDropped);
    // A "dropped=" that lies only before "partial write", for instance inside a quoted point, does
    // not count as a partial write.
    if (partial == std::string_view::npos || dropped == std::string_view::npos ||
        dropped < partial) {
        return std::nullopt;
    }
    const char* digits = body.data() + dropped + kDropped.size();
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(digits, body.data() + body.size(), count);
    // "dropped=" with no digit after it tells no count, so nothing is returned.
    if (end == digits) {
        return std::nullopt;
    }
    // A count too large to hold, or one at or above the batch size, is clamped to the whole batch.
    if (error == std::errc::result_out_of_range || count >= lines) {
        return lines;
    }
    // Only lines named after "partial write" are counted: with 10 lines, dropped=2 and two "unable
    // to parse '" the result is 4. The inner min keeps the sum from overflowing.
    const std::size_t unparsed = Occurrences(body.substr(partial), kUnparsed);
    return std::min(lines, count + std::min(lines, unparsed));
}

}  // namespace orvanta::InfluxPartialWrite
