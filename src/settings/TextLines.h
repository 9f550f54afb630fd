// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "settings/Trim.h"

namespace orvanta {

// Walks a text line by line, numbering from 1; LF or CR LF end a line.
class TextLines {
  public:
    explicit TextLines(std::string_view text) : rest_(text) {}

    // The next line without its ending; false at the end of the text.
    bool Next(std::string_view& line) {
        if (rest_.empty()) {
            return false;
        }
        const std::size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ++number_;
        return true;
    }
    std::uint64_t Number() const { return number_; }

    // The first line of `text` that holds more than blanks, or none; it may
    // be cut where the text ends.
    static std::string_view FirstFilled(std::string_view text) {
        TextLines lines(text);
        std::string_view line;
        while (lines.Next(line)) {
            if (!Trim(line).empty()) {
                return line;
            }
        }
        return {};
    }

  private:
    std::string_view rest_;
    std::uint64_t number_ = 0;
};

}  // namespace orvanta
