// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/LineBatcher.h"

#include <algorithm>
#include <utility>

#include "model/Error.h"

namespace orvanta {

namespace {

constexpr std::size_t kReservedAtMost = std::size_t{64} << 20;
constexpr std::size_t kLineSlack = 64 * 1024;  // a line beyond the bound, when memory is empty

}  // namespace

LineBatcher::LineBatcher(std::size_t batchLines, std::chrono::milliseconds longestWait,
                         std::size_t memoryBytes, std::filesystem::path spillFolder)
    : batchLines_(batchLines == 0 ? 1 : batchLines),
      longestWait_(longestWait),
      memoryBytes_(memoryBytes),
      spill_(spillFolder),
      spilling_(!spillFolder.empty()) {
    // Room for the bound from the start, so the buffer never grows past it.
    if (memoryBytes_ <= kReservedAtMost) {
        text_.reserve(memoryBytes_ + kLineSlack);
    }
}

// Once a line is set aside, every later one goes behind it, so the order
// holds. A disk that fails keeps the lines set aside in memory from then on.
void LineBatcher::Add(std::string_view line, Clock::time_point now) {
    const bool full = !lines_.empty() && text_.size() + line.size() > memoryBytes_;
    if (!full && AsideLines() == 0) {
        Keep(line, now);
        return;
    }
    if (spilling_ && overflow_.empty()) {
        try {
            spill_.Push(line);
            return;
        } catch (const Error& e) {
            spilling_ = false;
            loss_.Reason = "lines could not be set aside on the disk (" + e.Reason() +
                           "), they wait in memory";
        }
    }
    overflow_.emplace_back(line);
}

void LineBatcher::Keep(std::string_view line, Clock::time_point since) {
    text_.append(line);
    lines_.push_back({line.size(), since});
}

std::optional<LineBatcher::Clock::time_point> LineBatcher::DueAt(bool finishing) const {
    if (lines_.empty()) {
        return std::nullopt;
    }
    if (finishing || lines_.size() >= batchLines_ || AsideLines() != 0) {
        return Clock::time_point::min();
    }
    return lines_.front().since + longestWait_;
}

LineBatcher::Batch LineBatcher::TakeBatch() {
    Batch batch;
    batch.Lines = std::min(lines_.size(), batchLines_);
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < batch.Lines; ++i) {
        bytes += lines_.front().size;
        lines_.pop_front();
    }
    batch.Text.assign(text_, 0, bytes);
    text_.erase(0, bytes);
    Refill();
    return batch;
}

std::size_t LineBatcher::Clear() {
    const std::size_t count = Pending();
    text_.clear();
    lines_.clear();
    spill_.Clear();
    overflow_.clear();
    return count;
}

std::optional<std::string_view> LineBatcher::NextAside() {
    if (spill_.Lines() != 0) {
        return spill_.Peek();
    }
    if (!overflow_.empty()) {
        return overflow_.front();
    }
    return std::nullopt;
}

// Lines that come back have waited already: they are due at once.
void LineBatcher::Refill() {
    try {
        std::optional<std::string_view> next;
        while ((next = NextAside()) &&
               (lines_.empty() || text_.size() + next->size() <= memoryBytes_)) {
            Keep(*next, Clock::time_point::min());
            if (spill_.Lines() != 0) {
                spill_.Drop();
            } else {
                overflow_.pop_front();
            }
        }
    } catch (const Error& e) {
        LoseSetAside(e);
    }
}

void LineBatcher::LoseSetAside(const Error& e) {
    loss_.Lines += spill_.Lines();
    loss_.Reason = "lines set aside on the disk could not be read back (" + e.Reason() + ")";
    spill_.Clear();
    spilling_ = false;
}

LineBatcher::Loss LineBatcher::TakeLoss() {
    return std::exchange(loss_, {});
}

}  // namespace orvanta
