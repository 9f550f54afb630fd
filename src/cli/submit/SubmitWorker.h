// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <thread>
#include <vector>

#include "cli/submit/FrameSubmitter.h"

namespace orvanta::cli {

// Forwards the beacons to a frame database from a thread of its own, so
// reading never waits for the database: a live beacon is stamped when it
// arrives however slowly the database answers. Beacons wait in a short
// queue. When it is full, a live input's beacon is put in the spool unsent
// (it goes with what waits there, in this run as the database catches up
// or in the next), never dropped; reading a file waits for room instead,
// as a file keeps. Once `stop` says so, a request on its way ends at once
// and whatever waits stays in the spool. A dry run sends nothing
// and needs no thread. The submitter's messages are shown on the reading
// thread, where everything else is.
class SubmitWorker {
  public:
    static constexpr std::size_t QueueFrames = 256;
    using Stop = std::function<bool()>;

    // `post` sends one request; the worker lets the reading thread spool
    // while it waits.
    SubmitWorker(FrameSubmitter::Target target, SpoolFile& spool, FrameSubmitter::Post post,
                 std::ostream* dryRun, std::ostream& err, Stop stop,
                 std::size_t queueFrames = QueueFrames,
                 FrameSubmitter::Clock clock = std::chrono::steady_clock::now);
    // Ends the thread, spooling what waits, without the end-of-run counts.
    ~SubmitWorker();
    SubmitWorker(const SubmitWorker&) = delete;
    SubmitWorker& operator=(const SubmitWorker&) = delete;

    // Whether the input read now is live; a file's reading waits for room.
    void SetLive(bool live) { live_ = live; }
    // Throws FileError when the spool could not be saved.
    void Submit(std::span<const std::uint8_t> beacon, std::optional<std::int64_t> rxMs);
    // Shows what the submitter had to say since.
    void ShowMessages();
    // Frames spooled since the last call because the queue was full.
    std::uint64_t TakeSpooledWhileBusy();
    // Sends what waits (unless stopped), ends the thread and counts.
    // Throws FileError when the spool could not be saved.
    FrameSubmitter::Counts Finish();

  private:
    struct Frame {
        std::vector<std::uint8_t> Beacon;
        std::optional<std::int64_t> RxMs;
    };
    void Run();
    // The worker's request, with the lock let go while it is on its way.
    HttpResult PostUnlocked(const FrameSubmitter::Post& post, const std::string& url,
                            const std::string& body);
    void SpoolWaiting();
    void EndThread();
    bool Stopped() const { return stop_ && stop_(); }
    void RethrowFailure();

    std::ostream& err_;
    Stop stop_;
    std::size_t queueFrames_;
    std::ostringstream told_;  // the submitter's messages, under mutex_
    std::mutex mutex_;
    std::condition_variable changed_;  // frames came, or the run ends
    std::condition_variable room_;     // a frame left the queue
    FrameSubmitter submitter_;
    std::deque<Frame> queue_;
    bool live_ = false;
    bool finishing_ = false;
    bool abandoned_ = false;  // the run failed: what waits is spooled, not sent
    std::uint64_t spooledWhileBusy_ = 0;
    std::exception_ptr failure_;                    // of the thread: the spool could not be saved
    std::unique_lock<std::mutex>* held_ = nullptr;  // the worker's lock, while it holds it
    std::thread thread_;                            // last: starts when everything else is ready
};

}  // namespace orvanta::cli
