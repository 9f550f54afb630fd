// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "settings/Trim.h"

namespace orvanta {

// Walks a text line by line, numbering from 1; LF, CR LF or a CR alone end
// a line, as files from any system end them.
class TextLines {
  public:
    explicit TextLines(std::string_view text) : rest_(text) {}

    // The next line without its ending; false at the end of the text.
    bool Next(std::string_view& line) {
        if (rest_.empty()) {
            return false;
        }
        const std::size_t end = rest_.find_first_of("\r\n");
        line = rest_.substr(0, end);
        if (end == std::string_view::npos) {
            rest_ = {};
        } else {
            const bool crLf =
                rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
            rest_.remove_prefix(end + (crLf ? 2 : 1));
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
