// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/submit/SubmitWorker.h"

#include <utility>

#include "net/HttpClient.h"

namespace orvanta::cli {

SubmitWorker::SubmitWorker(FrameSubmitter::Target target, SpoolFile& spool,
                           FrameSubmitter::Post post, std::ostream* dryRun, std::ostream& err,
                           Stop stop, std::size_t queueFrames, FrameSubmitter::Clock clock)
    : err_(err),
      stop_(std::move(stop)),
      queueFrames_(queueFrames == 0 ? 1 : queueFrames),
      submitter_(
          std::move(target), spool,
          [this, post = std::move(post)](const std::string& url, const std::string& body) {
              // The worker thread holds mutex_ while it submits; this lets the reading thread
              // queue or spool during the request.
              return PostUnlocked(post, url, body);
          },
          dryRun, told_, std::move(clock)) {
    // No thread in a dry run: the spool's waiting frames are handled here and each beacon on the
    // reading thread.
    if (dryRun != nullptr) {
        submitter_.RetryIfDue();  // what waits from earlier runs is shown first
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

SubmitWorker::~SubmitWorker() {
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            // Set under the lock so Run's loop ends at its next look, spooling the queue instead
            // of sending it.
            abandoned_ = true;
        }
        EndThread();
    }
}

void SubmitWorker::EndThread() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock before the notify, so a Run already waiting cannot miss it.
        finishing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

// What waits from earlier runs goes first. Between beacons the worker looks
// at what waits (a failure's back-off may have passed) and at `stop`.
void SubmitWorker::Run() {
    std::unique_lock lock(mutex_);
    // Run keeps the lock the whole time except while PostUnlocked has a request on its way.
    held_ = &lock;
    try {
        submitter_.RetryIfDue();
        while (!Stopped() && !abandoned_) {
            if (!queue_.empty()) {
                const Frame frame = std::move(queue_.front());
                queue_.pop_front();
                // Wakes a file reader that waits in Submit for room.
                room_.notify_all();
                submitter_.Submit(frame.Beacon, frame.RxMs);
                continue;
            }
            // Only reached once the queue is empty, so Finish gets every queued frame sent unless
            // stop comes first.
            if (finishing_) {
                submitter_.RetryIfDue();  // what was spooled while the queue was full
                break;
            }
            submitter_.RetryIfDue();
            // The timed wait lets the loop look at stop_ and the spool's back-off even when no
            // frame arrives.
            changed_.wait_for(lock, HttpClient::StopLook);
        }
        // Anything still queued here was cut off by stop or abandonment.
        SpoolWaiting();
    } catch (...) {  // the spool could not be saved: sending stops
        // Kept for the reading thread, whose next Submit or Finish rethrows it.
        failure_ = std::current_exception();
        queue_.clear();
    }
    held_ = nullptr;
    // Wakes a reader waiting for room so it sees the stop or the failure.
    room_.notify_all();
}

// Sending stopped: the beacons in the queue go to the spool, saved once.
void SubmitWorker::SpoolWaiting() {
    if (queue_.empty()) {
        return;
    }
    for (const Frame& frame : queue_) {
        submitter_.Spool(frame.Beacon, frame.RxMs);
    }
    queue_.clear();
    // One save for the whole queue instead of one per frame.
    submitter_.Save();
}

HttpResult SubmitWorker::PostUnlocked(const FrameSubmitter::Post& post, const std::string& url,
                                      const std::string& body) {
    // Without the worker's lock held there is nothing to release.
    if (held_ == nullptr) {
        return post(url, body);
    }
    struct Relock {
        std::unique_lock<std::mutex>& lock;
        // Relocks in a destructor so Run owns the mutex again even when post throws.
        ~Relock() { lock.lock(); }
    };
    held_->unlock();
    const Relock relock{*held_};
    return post(url, body);
}

void SubmitWorker::Submit(std::span<const std::uint8_t> beacon, std::optional<std::int64_t> rxMs) {
    {
        std::unique_lock lock(mutex_);
        RethrowFailure();
        if (!thread_.joinable()) {  // a dry run
            submitter_.Submit(beacon, rxMs);
        } else {
            // Only a file's input waits here; a live beacon goes straight on to the spool when the
            // queue is full.
            while (!live_ && queue_.size() >= queueFrames_ && !Stopped() && !failure_) {
                room_.wait_for(lock, HttpClient::StopLook);
            }
            RethrowFailure();
            if (queue_.size() < queueFrames_ && !Stopped()) {
                queue_.push_back({{beacon.begin(), beacon.end()}, rxMs});
                changed_.notify_all();
            } else {
                submitter_.Spool(beacon, rxMs);
                submitter_.Save();
                // Counted only when the queue was full, not when stop sent the frame to the spool.
                spooledWhileBusy_ += Stopped() ? 0 : 1;
            }
        }
    }
    // After the block, as ShowMessages takes mutex_ itself and it is not recursive.
    ShowMessages();
}

// Copies under the lock and writes outside it, so a slow stream does not hold up the worker.
void SubmitWorker::ShowMessages() {
    std::string text;
    {
        const std::lock_guard lock(mutex_);
        text = told_.str();
        told_.str({});
    }
    err_ << text;
}

std::uint64_t SubmitWorker::TakeSpooledWhileBusy() {
    const std::lock_guard lock(mutex_);
    return std::exchange(spooledWhileBusy_, 0);
}

void SubmitWorker::RethrowFailure() {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

FrameSubmitter::Counts SubmitWorker::Finish() {
    if (thread_.joinable()) {
        // The thread ends first, so its last messages and any failure are in place before they are
        // shown and rethrown.
        EndThread();
    }
    ShowMessages();
    RethrowFailure();
    return submitter_.Finish();
}

}  // namespace orvanta::cli
