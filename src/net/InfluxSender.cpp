// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/InfluxSender.h"

#include <algorithm>
#include <utility>

#include "net/InfluxPartialWrite.h"

namespace orvanta {

namespace {

constexpr const char* kContentType = "text/plain; charset=utf-8";

std::string LinesText(std::size_t lines) {
    return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

}  // namespace

InfluxSender::InfluxSender(InfluxWriteTarget target, Settings settings)
    : target_(std::move(target)),
      settings_(settings),
      client_(settings.timeouts),
      batcher_(settings.batchLines, settings.longestWait),
      thread_([this] { Run(); }) {}

InfluxSender::~InfluxSender() {
    if (thread_.joinable()) {
        Finish();
    }
}

void InfluxSender::Add(std::string line) {
    {
        const std::lock_guard lock(mutex_);
        batcher_.Add(std::move(line), LineBatcher::Clock::now());
    }
    changed_.notify_one();
}

InfluxSender::Counts InfluxSender::Finish() {
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    changed_.notify_one();
    thread_.join();
    return counts_;
}

std::vector<std::string> InfluxSender::TakeMessages() {
    const std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

void InfluxSender::Run() {
    std::unique_lock lock(mutex_);
    while (WaitForBatch(lock)) {
        Deliver(lock);
    }
}

bool InfluxSender::WaitForBatch(std::unique_lock<std::mutex>& lock) {
    while (true) {
        const auto due = batcher_.DueAt(finishing_);
        if (!due) {
            if (finishing_) {
                return false;
            }
            changed_.wait(lock);
            continue;
        }
        const auto at = std::max(*due, nextAttempt_);
        if (LineBatcher::Clock::now() >= at) {
            return true;
        }
        changed_.wait_until(lock, at);
    }
}

// The lock is let go while the request is on its way, so decoding goes on.
void InfluxSender::Deliver(std::unique_lock<std::mutex>& lock) {
    const std::string body = batcher_.Batch();
    const std::size_t lines = batcher_.BatchLines();
    lock.unlock();
    const HttpResult result = client_.Post(target_.Url(), body, kContentType, target_.Headers());
    lock.lock();
    if (result.Delivered()) {
        batcher_.Remove(lines);
        counts_.sent += lines;
        retries_ = 0;
        finalFailures_ = 0;
        if (failing_) {
            Tell(target_.ShownUrl() + ": delivering again");
            failing_ = false;
        }
        return;
    }
    Failed(result, lines);
}

void InfluxSender::Failed(const HttpResult& result, std::size_t lines) {
    if (const auto notStored = InfluxPartialWrite::NotStored(result.body, lines)) {
        PartlyStored(result, lines, *notStored);
        return;
    }
    if (!result.WorthRetrying()) {
        batcher_.Remove(lines);
        counts_.unsent += lines;
        retries_ = 0;
        finalFailures_ = 0;
        Tell(result.error + "; " + LinesText(lines) + " refused, not sent again");
        return;
    }
    // Once the run is over, a server that keeps failing gets a few more
    // tries, not the caller's whole patience.
    if (finishing_ && ++finalFailures_ >= settings_.finalAttempts) {
        const std::size_t left = batcher_.Pending();
        batcher_.Remove(left);
        counts_.unsent += left;
        Tell(result.error + "; gave up, " + LinesText(left) + " not sent");
        return;
    }
    ++retries_;
    const auto delay = settings_.backoff.DelayBefore(retries_);
    nextAttempt_ = LineBatcher::Clock::now() + delay;
    if (!failing_) {
        Tell(result.error + "; trying again, the lines are kept");
        failing_ = true;
    }
}

// What the server kept is sent; the rest would be refused again, whatever
// the status said.
void InfluxSender::PartlyStored(const HttpResult& result, std::size_t lines,
                                std::size_t notStored) {
    batcher_.Remove(lines);
    counts_.sent += lines - notStored;
    counts_.unsent += notStored;
    retries_ = 0;
    finalFailures_ = 0;
    failing_ = false;
    Tell(result.error + "; " + LinesText(lines - notStored) + " stored, " + LinesText(notStored) +
         " refused, not sent again");
}

void InfluxSender::Tell(std::string message) {
    messages_.push_back(std::move(message));
}

}  // namespace orvanta
