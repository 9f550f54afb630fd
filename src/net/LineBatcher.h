// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace orvanta {

// Lines waiting to be posted, in the order they came. The first batch is
// due when it is full, when its oldest line has waited long enough (a live
// pass should reach the database while it goes on), or at once when the run
// ends. A batch leaves only when it is delivered or refused for good, so
// nothing is lost while a server is away.
class LineBatcher {
  public:
    using Clock = std::chrono::steady_clock;

    LineBatcher(std::size_t batchLines, std::chrono::milliseconds longestWait)
        : batchLines_(batchLines == 0 ? 1 : batchLines), longestWait_(longestWait) {}

    // One whole line, with its "\n".
    void Add(std::string line, Clock::time_point now);
    std::size_t Pending() const { return lines_.size(); }

    // When the first batch should go; nothing when no line waits.
    std::optional<Clock::time_point> DueAt(bool finishing) const;

    // The first batch: its text and how many lines it holds.
    std::string Batch() const;
    std::size_t BatchLines() const;
    // Takes the first `count` lines away.
    void Remove(std::size_t count);

  private:
    struct Waiting {
        std::string line;
        Clock::time_point since;
    };
    std::size_t batchLines_;
    std::chrono::milliseconds longestWait_;
    std::deque<Waiting> lines_;
};

}  // namespace orvanta
