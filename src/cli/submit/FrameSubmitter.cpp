// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/submit/FrameSubmitter.h"

#include <algorithm>

#include "kiss/ReadingReport.h"
#include "model/Backoff.h"
#include "net/SidsReport.h"
#include "net/UrlWithoutCredentials.h"

namespace orvanta::cli {

namespace {

using namespace std::chrono_literals;

// A database that is down is asked again after 10 s, then ever more rarely,
// at least every 10 minutes while a live run goes on.
constexpr Backoff kBackoff{10s, 2, 600s};

}  // namespace

// address_ is built from target_.Url, which works because target_ is declared and initialised
// first.
FrameSubmitter::FrameSubmitter(Target target, SpoolFile& spool, Post post, std::ostream* dryRun,
                               std::ostream& err, Clock clock)
    : target_(std::move(target)),
      address_(UrlWithoutCredentials(target_.Url)),
      spool_(spool),
      post_(std::move(post)),
      dryRun_(dryRun),
      err_(err),
      clock_(std::move(clock)) {}

std::optional<FrameSubmitter::Request> FrameSubmitter::RequestFor(
    std::span<const std::uint8_t> beacon, std::optional<std::int64_t> rxMs) {
    // A frame without a reception time is only counted; it is never sent or queued.
    if (!rxMs) {
        ++counts_.WithoutTime;
        return std::nullopt;
    }
    // This drops the KISS command byte, so beacon needs at least one byte. The key is built from
    // the frame and the time, so the same frame received at another time is a different key.
    const std::span<const std::uint8_t> frame = beacon.subspan(1);
    std::string key = SubmitSpool::KeyOf(frame, *rxMs);
    const SubmitSpool& spool = spool_.Spool();
    if (spool.WasSent(address_, key)) {
        // A frame sent from the queue earlier in this run is already counted in Sent. It is not
        // counted again as sent before.
        counts_.SentBefore += retried_.contains(key) ? 0 : 1;
        return std::nullopt;
    }
    if (spool.IsWaiting(address_, key)) {
        return std::nullopt;  // goes with the queue
    }
    std::string body = SidsReport::Body(target_.Station, frame, *rxMs, target_.Version);
    if (dryRun_ != nullptr) {
        Print(key, body);
        return std::nullopt;
    }
    return Request{std::move(key), std::move(body)};
}

void FrameSubmitter::Submit(std::span<const std::uint8_t> beacon,
                            std::optional<std::int64_t> rxMs) {
    const std::optional<Request> request = RequestFor(beacon, rxMs);
    if (!request) {
        return;
    }
    // If a frame for this address still waits after the retry, the new one queues behind it so the
    // order stays.
    RetryIfDue();  // what waits goes first, in the order it came
    SubmitSpool& spool = spool_.Spool();
    const bool waitingHere = std::any_of(spool.Queued().begin(), spool.Queued().end(),
                                         [this](const auto& w) { return w.Address == address_; });
    // During a back-off the frame is also queued instead of sent.
    if (waitingHere || clock_() < nextTry_) {
        Queue(request->Key, request->Body);
        return;
    }
    Send(request->Key, request->Body);
}

void FrameSubmitter::Spool(std::span<const std::uint8_t> beacon, std::optional<std::int64_t> rxMs) {
    const std::optional<Request> request = RequestFor(beacon, rxMs);
    if (!request) {
        return;
    }
    // Passing false keeps this frame off the disk until the next Save.
    Queue(request->Key, request->Body, false);
}

// A frame refused earlier in the run that waits now counts as waiting.
void FrameSubmitter::Queue(const std::string& key, const std::string& body, bool save) {
    spool_.Spool().Queue({address_, key, body});
    refused_.erase(key);
    if (save) {
        Save();
    }
}

void FrameSubmitter::RetryIfDue() {
    // A dry run ignores the back-off and prints what waits.
    if (dryRun_ == nullptr && clock_() < nextTry_) {
        return;
    }
    // A copy of this address's part: sending changes the queue. Asked
    // often while a live run waits, so nothing is copied when none waits.
    std::vector<SubmitSpool::Waiting> queued;
    for (const SubmitSpool::Waiting& w : spool_.Spool().Queued()) {
        if (w.Address == address_) {
            queued.push_back(w);
        }
    }
    // The loop stops at the first Waiting, since Send has already re-queued that frame and started
    // a back-off. Refused frames are dropped and the loop goes on.
    for (const SubmitSpool::Waiting& w : queued) {
        if (dryRun_ != nullptr) {
            Print(w.Key, w.Body);
            continue;
        }
        const Outcome outcome = Send(w.Key, w.Body);
        if (outcome == Outcome::Waiting) {
            return;
        }
        if (outcome == Outcome::Sent) {
            // Recording the key keeps RequestFor from counting a later repeat of this frame as
            // sent before.
            retried_.insert(w.Key);
        }
    }
}

FrameSubmitter::Outcome FrameSubmitter::Send(const std::string& key, const std::string& body) {
    SubmitSpool& spool = spool_.Spool();
    const HttpResult result = post_(target_.Url, body);
    // Only 201 counts as accepted. Success resets the failure streak and nextTry_, so the next
    // Submit sends at once.
    if (result.status == 201) {
        spool.MarkSent(address_, key, spool_.NowMs());
        Save();
        ++counts_.Sent;
        refused_.erase(key);  // refused before in this run: counted once, as sent
        failures_ = 0;
        nextTry_ = {};
        return Outcome::Sent;
    }
    // A failure worth retrying is queued and saved, and the back-off grows.
    if (result.WorthRetrying()) {
        Queue(key, body);
        Failed(result);
        return Outcome::Waiting;
    }
    const bool wasWaiting = spool.IsWaiting(address_, key);
    spool.Drop(address_, key);
    // The spool file is saved only when the frame had been waiting.
    if (wasWaiting) {
        Save();
    }
    refused_.insert(key);
    // Only the first refusal in a run is told; the number refused comes in the summary.
    if (!refusalTold_) {
        refusalTold_ = true;
        err_ << "orvanta-decode: "
             << (result.Delivered() ? address_ + ": answered HTTP " +
                                          std::to_string(result.status) + ", not 201 Created"
                                    : result.error)
             << "; the frame is not sent again (the count of such frames follows at the end)\n";
    }
    return Outcome::Refused;
}

void FrameSubmitter::Failed(const HttpResult& result) {
    ++failures_;
    // The delay grows with each failure in a row, up to 600 s. Only the first failure of a streak
    // is told.
    nextTry_ = clock_() + kBackoff.DelayBefore(failures_);
    if (failures_ == 1) {
        err_ << "orvanta-decode: " << result.error << "; frames are queued and sent again later\n";
    }
}

void FrameSubmitter::Print(const std::string& key, const std::string& body) {
    // A repeated key is neither printed nor counted again.
    if (printed_.insert(key).second) {
        *dryRun_ << "POST " << address_ << " " << body << "\n";
        ++counts_.Sent;
    }
}

std::string FrameSubmitter::UrlProblem(const std::string& url) {
    const bool web = url.starts_with("http://") || url.starts_with("https://");
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u == 0x7f;
    });
    // The message shows the address without its credentials.
    return web && plain ? ""
                        : "needs an http:// or https:// address without blanks, not " +
                              UrlWithoutCredentials(url);
}

void FrameSubmitter::Save() {
    spool_.Save();
}

FrameSubmitter::Counts FrameSubmitter::Finish() {
    // Rejected counts the frames refused that were neither sent nor queued later in the run.
    counts_.Rejected = refused_.size();
    counts_.Queued = 0;
    counts_.QueuedElsewhere = 0;
    if (dryRun_ != nullptr) {
        return counts_;
    }
    for (const SubmitSpool::Waiting& w : spool_.Spool().Queued()) {
        // Every waiting frame is counted, under this address or elsewhere.
        ++(w.Address == address_ ? counts_.Queued : counts_.QueuedElsewhere);
    }
    return counts_;
}

std::string FrameSubmitter::Summary(const Counts& c, bool dryRun) {
    // The refused and other-address parts appear only when non-zero. For example: "submitted: 5
    // sent, 2 queued, 0 skipped without reception time, 1 sent before".
    std::string text =
        dryRun ? "dry run: " + CountText(c.Sent, "request", "requests") + " printed, not sent"
               : "submitted: " + std::to_string(c.Sent) + " sent";
    text += ", " + std::to_string(c.Queued) + " queued";
    text += ", " + std::to_string(c.WithoutTime) + " skipped without reception time";
    text += ", " + std::to_string(c.SentBefore) + " sent before";
    if (c.Rejected != 0) {
        text += ", " + std::to_string(c.Rejected) + " refused";
    }
    if (c.QueuedElsewhere != 0) {
        text += "; " + std::to_string(c.QueuedElsewhere) + " wait for other addresses";
    }
    return text;
}

}  // namespace orvanta::cli
