// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/LineBatcher.h"

#include <algorithm>

namespace orvanta {

void LineBatcher::Add(std::string line, Clock::time_point now) {
    lines_.push_back({std::move(line), now});
}

std::optional<LineBatcher::Clock::time_point> LineBatcher::DueAt(bool finishing) const {
    if (lines_.empty()) {
        return std::nullopt;
    }
    if (finishing || lines_.size() >= batchLines_) {
        return Clock::time_point::min();
    }
    return lines_.front().since + longestWait_;
}

std::size_t LineBatcher::BatchLines() const {
    return std::min(lines_.size(), batchLines_);
}

std::string LineBatcher::Batch() const {
    std::string text;
    const std::size_t count = BatchLines();
    for (std::size_t i = 0; i < count; ++i) {
        text += lines_[i].line;
    }
    return text;
}

void LineBatcher::Remove(std::size_t count) {
    lines_.erase(lines_.begin(),
                 lines_.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines_.size())));
}

}  // namespace orvanta
