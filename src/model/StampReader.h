// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvanta {

// Reads a logger's time stamps as UtcTime::ParseStampMs does, remembering
// the day of the last one: a pass stamps every beacon and all stamps of a
// day share its date, whose calendar arithmetic is most of the cost.
class StampReader {
  public:
    std::optional<std::int64_t> ParseMs(std::string_view text);

  private:
    static constexpr std::size_t DateLength = 10;  // "YYYY-MM-DD"

    std::array<char, DateLength> date_{};  // the last readable date; empty until one was read
    std::int64_t dateMs_ = 0;
    bool known_ = false;
};

}  // namespace orvanta
