// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/Backoff.h"
#include "net/HttpClient.h"
#include "net/InfluxWriteTarget.h"
#include "net/LineBatcher.h"
#include "net/StopGrace.h"

namespace orvanta {

// Posts line protocol to a server in batches from a thread of its own, so
// decoding never waits for the network and a live pass reaches the
// database as it goes on. A batch that fails for a reason that may pass
// (no answer, 5xx, 429) is tried again after the back-off, for as long as
// the run goes on and `finalAttempts` times once it ends; a batch the
// server refuses (other 4xx) is not sent again, and of one it stored in
// part (InfluxPartialWrite) the lines stored count as sent, the others as
// refused. Every line ends up counted as sent or unsent. Memory holds a
// bounded part of the lines; the rest wait on the disk (LineBatcher), so
// adding a line never waits for the server, however long it is away. Once
// `stop` says so (Ctrl-C), what waits is sent at once and nothing is tried
// again; a moment later (StopGrace) a request on its way and every wait end
// and what is left counts as unsent. Messages wait in a queue for the
// caller's thread, which shows them where it shows everything else.
class InfluxSender {
  public:
    struct Settings {
        std::size_t batchLines = 5000;
        std::chrono::milliseconds longestWait{1000};
        // Between attempts at a batch: 0.5 s, doubling, at most 8 s.
        Backoff backoff{std::chrono::milliseconds(500), 2, std::chrono::milliseconds(8000)};
        int finalAttempts = 4;  // per batch once the run has ended
        HttpClient::Timeouts timeouts{std::chrono::seconds(5), std::chrono::seconds(15)};
        // Lines in memory, and at most a batch as large on its way; more
        // wait on the disk.
        std::size_t memoryBytes = std::size_t{4} << 20;
        std::filesystem::path spillFolder;  // empty: the system's temporary folder
        HttpClient::Stop stop;              // the run was told to end
    };
    struct Counts {
        std::size_t sent = 0;
        std::size_t unsent = 0;
    };

    InfluxSender(InfluxWriteTarget target, Settings settings);
    ~InfluxSender();
    InfluxSender(const InfluxSender&) = delete;
    InfluxSender& operator=(const InfluxSender&) = delete;

    // One whole line with its "\n".
    void Add(std::string line);
    // Ends the run: delivers what it can, then stops the thread. Once only.
    Counts Finish();
    // The messages since the last call: failures and recoveries.
    std::vector<std::string> TakeMessages();
    const InfluxWriteTarget& Target() const { return target_; }

  private:
    void Run();
    // Waits until a batch is due; false when the run is over and nothing waits.
    bool WaitForBatch(std::unique_lock<std::mutex>& lock);
    void Deliver(std::unique_lock<std::mutex>& lock);
    void Failed(const HttpResult& result, std::size_t lines);
    void PartlyStored(const HttpResult& result, std::size_t lines, std::size_t notStored);
    // Every line left counts as unsent.
    void GiveUp(const std::string& reason);
    bool Told() const { return settings_.stop && settings_.stop(); }
    bool Stopped() const { return stopped_ && stopped_(); }
    // Lines the disk lost, and why, are told and counted.
    void TellLoss();
    void Tell(std::string message);

    InfluxWriteTarget target_;
    Settings settings_;
    HttpClient::Stop stopped_;  // the grace after `stop` has passed
    HttpClient client_;
    std::mutex mutex_;
    std::condition_variable changed_;
    LineBatcher batcher_;
    std::optional<LineBatcher::Batch> batch_;  // taken out, until delivered or given up
    LineBatcher::Clock::time_point nextAttempt_{};
    int retries_ = 0;        // of the batch in front
    int finalFailures_ = 0;  // in a row, since the run ended
    bool finishing_ = false;
    bool failing_ = false;  // the last attempt failed; told once per outage
    Counts counts_;
    std::vector<std::string> messages_;
    std::thread thread_;  // last: starts when everything else is ready
};

}  // namespace orvanta
