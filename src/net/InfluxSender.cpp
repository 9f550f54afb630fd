// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/InfluxSender.h"

#include <algorithm>
#include <utility>

#include "net/InfluxPartialWrite.h"

namespace orvanta {

namespace {

// Sent as the Content-Type of every POST, because InfluxWriteTarget::Headers() leaves that header
// out.
constexpr const char* kContentType = "text/plain; charset=utf-8";

std::string LinesText(std::size_t lines) {
    // Picks the singular only for exactly one, so 1 gives "1 line" and 0 or 3 give "0 lines" or "3
    // lines".
    return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

std::filesystem::path SpillFolder(const InfluxSender::Settings& settings) {
    if (!settings.spillFolder.empty()) {
        return settings.spillFolder;
    }
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    // If the system gives no temporary folder, "/tmp" is used, so the batcher always gets a
    // non-empty folder and can spill to disk.
    return ec ? std::filesystem::path("/tmp") : folder;
}

}  // namespace

// Members start in the order they are declared, so client_ gets the stopped_ predicate after it is
// built, and thread_ starts Run only after every other member is ready.
InfluxSender::InfluxSender(InfluxWriteTarget target, Settings settings)
    : target_(std::move(target)),
      settings_(settings),
      stopped_(StopGrace::Of(settings.stop)),
      client_(settings.timeouts, stopped_),
      batcher_(settings.batchLines, settings.longestWait, settings.memoryBytes,
               SpillFolder(settings)),
      thread_([this] { Run(); }) {}

InfluxSender::~InfluxSender() {
    // A thread that Finish has already joined is not joinable, so Finish never runs twice; here
    // its counts are dropped.
    if (thread_.joinable()) {
        Finish();
    }
}

void InfluxSender::Add(std::string line) {
    {
        const std::lock_guard lock(mutex_);
        batcher_.Add(std::move(line), LineBatcher::Clock::now());
        // Add may have failed to spill to disk, so the loss is reported while the lock is still
        // held.
        TellLoss();
    }
    // Notifying after the lock is released lets the sender thread take the lock at once and ask
    // DueAt again.
    changed_.notify_one();
}

InfluxSender::Counts InfluxSender::Finish() {
    {
        const std::lock_guard lock(mutex_);
        // With finishing_ set, DueAt treats every waiting line as due at once, and WaitForBatch
        // returns false once nothing is held or pending.
        finishing_ = true;
    }
    changed_.notify_one();
    thread_.join();
    // After join no other thread touches counts_, so it is read without the lock.
    return counts_;
}

std::vector<std::string> InfluxSender::TakeMessages() {
    const std::lock_guard lock(mutex_);
    // Swaps in an empty vector, so each message is handed out once.
    return std::exchange(messages_, {});
}

void InfluxSender::Run() {
    std::unique_lock lock(mutex_);
    // Run holds the lock the whole time, except while Deliver has a request on its way.
    while (WaitForBatch(lock)) {
        Deliver(lock);
    }
}

// Waits in steps no longer than a request's, so a stop is seen as soon.
bool InfluxSender::WaitForBatch(std::unique_lock<std::mutex>& lock) {
    while (true) {
        // Once the grace after a stop has passed, the held batch and every pending line are
        // counted unsent, so the loop can then end.
        if (Stopped() && (batch_ || batcher_.Pending() != 0)) {
            GiveUp("interrupted");
        }
        const auto due =
            batch_ ? LineBatcher::Clock::time_point::min() : batcher_.DueAt(finishing_ || Told());
        if (!due) {
            if (finishing_) {
                return false;
            }
            // Waits in StopLook steps, so Stopped() is checked again even when no notify comes.
            changed_.wait_for(lock, HttpClient::StopLook);
            continue;
        }
        // nextAttempt_ starts at the clock's epoch, so before the first failure the batch's own
        // due time decides.
        const auto at = std::max(*due, nextAttempt_);
        const auto now = LineBatcher::Clock::now();
        if (now >= at) {
            return true;
        }
        changed_.wait_until(lock, std::min(at, now + HttpClient::StopLook));
    }
}

// The batch is the sender's until it is delivered or given up, so the lock
// is let go while the request is on its way and decoding goes on.
void InfluxSender::Deliver(std::unique_lock<std::mutex>& lock) {
    if (!batch_) {
        // A new batch is taken only when no failed batch is waiting to be tried again. Refilling
        // from disk inside TakeBatch can lose lines, and TellLoss reports them.
        batch_ = batcher_.TakeBatch();
        TellLoss();
    }
    // The line count is copied while the lock is held; the post runs without the lock.
    const std::size_t lines = batch_->Lines;
    lock.unlock();
    const HttpResult result =
        client_.Post(target_.Url(), batch_->Text, kContentType, target_.Headers());
    lock.lock();
    if (result.Delivered()) {
        batch_.reset();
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
    // A partial write is checked first, whatever the status says, because its stored lines must
    // count as sent.
    if (const auto notStored = InfluxPartialWrite::NotStored(result.body, lines)) {
        PartlyStored(result, lines, *notStored);
        return;
    }
    if (Told()) {  // nothing is tried again once the run is told to stop
        GiveUp(result.error);
        return;
    }
    if (!result.WorthRetrying()) {
        batch_.reset();
        counts_.unsent += lines;
        retries_ = 0;
        finalFailures_ = 0;
        Tell(result.error + "; " + LinesText(lines) + " refused, not sent again");
        return;
    }
    // Once the run is over, a server that keeps failing gets a few more
    // tries, not the caller's whole patience.
    if (finishing_ && ++finalFailures_ >= settings_.finalAttempts) {
        // Gives up on this batch and on every line still pending. With finalAttempts 4, the fourth
        // failure in a row after Finish ends the run.
        GiveUp(result.error);
        return;
    }
    ++retries_;
    const auto delay = settings_.backoff.DelayBefore(retries_);
    // retries_ is 1 on the first failure, so the back-off grows with each failure in a row.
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
    batch_.reset();
    // For example, 5000 lines with 3 not stored count 4997 sent and 3 unsent.
    counts_.sent += lines - notStored;
    counts_.unsent += notStored;
    retries_ = 0;
    finalFailures_ = 0;
    failing_ = false;
    Tell(result.error + "; " + LinesText(lines - notStored) + " stored, " + LinesText(notStored) +
         " refused, not sent again");
}

void InfluxSender::GiveUp(const std::string& reason) {
    // Losses are taken first: lost lines have already left Pending, so Clear cannot count them
    // twice.
    TellLoss();
    const std::size_t left = (batch_ ? batch_->Lines : 0) + batcher_.Clear();
    batch_.reset();
    counts_.unsent += left;
    Tell(reason + "; gave up, " + LinesText(left) + " not sent");
}

void InfluxSender::TellLoss() {
    const LineBatcher::Loss loss = batcher_.TakeLoss();
    counts_.unsent += loss.Lines;
    if (!loss.Reason.empty()) {
        // A reason can come with zero lines, for example when the disk failed but the lines wait
        // in memory; then only the reason is shown.
        Tell(loss.Reason + (loss.Lines != 0 ? "; " + LinesText(loss.Lines) + " not sent" : ""));
    }
}

void InfluxSender::Tell(std::string message) {
    // Every caller holds mutex_, which TakeMessages also takes.
    messages_.push_back(std::move(message));
}

}  // namespace orvanta
