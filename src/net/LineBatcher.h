// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "net/LineSpill.h"

namespace orvanta {

class Error;

// Lines waiting to be posted, in the order they came. The first batch is
// due when it is full, when its oldest line has waited long enough (a live
// pass should reach the database while it goes on), or at once when the run
// ends. Nothing is lost while a server is away: a batch leaves the queue
// only to be sent, and its sender keeps it until it is delivered or
// refused for good. Memory holds at most about `memoryBytes` of lines, one
// after another in one buffer; the ones behind wait in a LineSpill in
// `spillFolder` and come back as batches leave, so a long input or a long
// outage costs disk, not memory, and adding a line never waits.
class LineBatcher {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t Unbounded = std::numeric_limits<std::size_t>::max();

    LineBatcher(std::size_t batchLines, std::chrono::milliseconds longestWait,
                std::size_t memoryBytes = Unbounded, std::filesystem::path spillFolder = {});

    // One whole line, with its "\n".
    void Add(std::string_view line, Clock::time_point now);
    // In memory and set aside.
    std::size_t Pending() const { return lines_.size() + AsideLines(); }
    std::size_t InMemory() const { return lines_.size(); }

    // When the first batch should go; nothing when no line waits.
    std::optional<Clock::time_point> DueAt(bool finishing) const;

    struct Batch {
        std::string Text;
        std::size_t Lines = 0;
    };
    // Takes the first batch out of the queue.
    Batch TakeBatch();
    // Forgets every line, those set aside too; how many there were.
    std::size_t Clear();

    // Lines lost because the disk failed them, and why, since the last
    // call; the lines are no longer pending.
    struct Loss {
        std::size_t Lines = 0;
        std::string Reason;  // empty when nothing went wrong
    };
    Loss TakeLoss();

  private:
    struct Waiting {
        std::size_t size;
        Clock::time_point since;
    };
    std::size_t AsideLines() const { return spill_.Lines() + overflow_.size(); }
    // Puts a line behind the others in memory.
    void Keep(std::string_view line, Clock::time_point since);
    // Lines set aside come back while memory has room.
    void Refill();
    std::optional<std::string_view> NextAside();
    void LoseSetAside(const Error& e);

    std::size_t batchLines_;
    std::chrono::milliseconds longestWait_;
    std::size_t memoryBytes_;
    std::string text_;  // the lines in memory, one after another
    std::deque<Waiting> lines_;
    LineSpill spill_;
    bool spilling_;                     // false without a folder, or once the disk failed
    std::deque<std::string> overflow_;  // behind the spill once the disk failed
    Loss loss_;
};

}  // namespace orvanta
