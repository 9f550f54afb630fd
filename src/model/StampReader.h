// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace orvanta {

// Reads a logger's time stamps as UtcTime::ParseStampMs does, remembering
// the day of the last one: a pass stamps every beacon and all stamps of a
// day share its date, whose calendar arithmetic is most of the cost.
class StampReader {
  public:
    std::optional<std::int64_t> ParseMs(std::string_view text);
    // The same, for a text already known to begin with StampShape's form,
    // as the log reader knows of every stamp frame.
    std::optional<std::int64_t> ParseMatchingMs(std::string_view text) {
        const std::int64_t ms = MatchingMs(text);
        return ms != Unreadable ? std::optional<std::int64_t>(ms) : std::nullopt;
    }

  private:
    // A plain number inside rather than an optional, which the compiler
    // returns through memory in a way that stalls the processor; no stamp
    // is this far from 1970.
    static constexpr std::int64_t Unreadable = std::numeric_limits<std::int64_t>::min();

    std::int64_t MatchingMs(std::string_view text);

    static constexpr std::size_t DateLength = 10;  // "YYYY-MM-DD"

    std::array<char, DateLength> date_{};  // the last readable date; empty until one was read
    std::int64_t dateMs_ = 0;
    bool known_ = false;
};

}  // namespace orvanta
