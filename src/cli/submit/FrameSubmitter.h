// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>

#include "cli/submit/SpoolFile.h"
#include "net/HttpResult.h"
#include "net/SidsStation.h"

namespace orvanta::cli {

// Forwards each beacon with a reception time to a frame database, once:
// the spool remembers what the database accepted (HTTP 201 Created) and
// queues what could not be delivered, to be sent again first on the next
// run, or during a live run once the back-off has passed. A request the
// database refuses (4xx) is not queued, as it would be refused again, and
// is not remembered either, so a run with mended settings sends it; sent
// again in the same run and accepted, it counts once, as sent. One thread
// at a time calls it (SubmitWorker).
class FrameSubmitter {
  public:
    using Post = std::function<HttpResult(const std::string& url, const std::string& body)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Target {
        std::string Url;
        SidsStation Station;
        std::string Version;  // of the program, sent with each frame
    };
    struct Counts {
        std::uint64_t Sent = 0;             // accepted in this run
        std::uint64_t SentBefore = 0;       // not sent again
        std::uint64_t Rejected = 0;         // refused by the database
        std::uint64_t WithoutTime = 0;      // never sent
        std::uint64_t Queued = 0;           // left waiting for this address
        std::uint64_t QueuedElsewhere = 0;  // waiting for other addresses
    };

    // `dryRun`, when set, receives each request instead of the database,
    // and the spool is left as it was. `err` hears of failures, once each.
    FrameSubmitter(Target target, SpoolFile& spool, Post post, std::ostream* dryRun,
                   std::ostream& err, Clock clock = std::chrono::steady_clock::now);

    // Why `url` cannot be a database's address; empty when it can. The
    // spool keeps addresses one to a line, so no blank or control byte.
    static std::string UrlProblem(const std::string& url);

    // `beacon` with its KISS command byte, as the readers hand it on.
    void Submit(std::span<const std::uint8_t> beacon, std::optional<std::int64_t> rxMs);
    // Queues `beacon` in the spool unsent, to go with what waits; counted
    // as Submit would count it. On the disk with the next Save().
    void Spool(std::span<const std::uint8_t> beacon, std::optional<std::int64_t> rxMs);
    // Puts the spool's changes on the disk; throws FileError.
    void Save();
    // Sends what waits for this address, unless a failure's back-off is on.
    void RetryIfDue();
    // Throws FileError when the spool could not be saved.
    Counts Finish();
    // The end-of-run line for standard error.
    static std::string Summary(const Counts& counts, bool dryRun);

  private:
    enum class Outcome { Sent, Waiting, Refused };
    struct Request {
        std::string Key;
        std::string Body;
    };
    // The request for `beacon`; nothing when it is not to be sent (no
    // reception time, sent before, already waiting), counted so, and
    // nothing in a dry run, which prints it instead.
    std::optional<Request> RequestFor(std::span<const std::uint8_t> beacon,
                                      std::optional<std::int64_t> rxMs);
    Outcome Send(const std::string& key, const std::string& body);
    // In the spool; saved unless told otherwise.
    void Queue(const std::string& key, const std::string& body, bool save = true);
    void Failed(const HttpResult& result);
    void Print(const std::string& key, const std::string& body);

    Target target_;
    std::string address_;  // the URL without credentials, as the spool keeps it
    SpoolFile& spool_;
    Post post_;
    std::ostream* dryRun_;
    std::ostream& err_;
    Clock clock_;
    Counts counts_;
    int failures_ = 0;  // in a row
    std::chrono::steady_clock::time_point nextTry_{};
    bool refusalTold_ = false;
    std::set<std::string> printed_;  // by a dry run, so a repeat is printed once
    std::set<std::string> retried_;  // sent from the queue in this run, counted there
    std::set<std::string> refused_;  // by the database, and not sent since
};

}  // namespace orvanta::cli
