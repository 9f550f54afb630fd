// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "SubmitFixtures.h"
#include "TestBytes.h"
#include "cli/submit/SpoolFile.h"
#include "cli/submit/SubmitWorker.h"
#include "net/SubmitSpool.h"

namespace orvanta {
namespace {

using namespace std::chrono_literals;

// A stand-in database that keeps each request until the test lets it
// answer 201, and remembers what it was sent. A test that goes wrong waits
// ten seconds here rather than for ever.
class HeldDatabase {
  public:
    HttpResult Post(const std::string& body) {
        std::unique_lock lock(mutex_);
        bodies_.push_back(body);
        changed_.notify_all();
        changed_.wait_for(lock, 10s, [this] { return open_; });
        HttpResult result;
        result.status = 201;
        return result;
    }
    void WaitForRequests(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 10s, [&] { return bodies_.size() >= count; });
    }
    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> Bodies() {
        const std::lock_guard lock(mutex_);
        return bodies_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::vector<std::string> bodies_;
};

class SubmitWorkerTest : public ::testing::Test {
  protected:
    std::unique_ptr<cli::SubmitWorker> Worker(cli::FrameSubmitter::Post post,
                                              cli::SubmitWorker::Stop stop = {}) {
        return std::make_unique<cli::SubmitWorker>(
            cli::FrameSubmitter::Target{"http://db/", test::kSubmittingStation, "9"}, spool_,
            std::move(post), nullptr, err_, std::move(stop), 2);
    }
    SubmitSpool OnDisk() const {
        return SubmitSpool::Parse(test::TempDir::Read(dir_ / cli::SpoolFile::FileName), 0);
    }

    test::TempDir dir_;
    cli::SpoolFile spool_{dir_.Path(), false};
    std::ostringstream err_;
};

// The database keeps its answer to the first beacon: the live beacons after
// it are taken at once, the queue's two and then three spooled, and each is
// sent once when the database answers, those spooled too.
TEST_F(SubmitWorkerTest, ALiveBeaconThatFindsTheQueueFullIsSpooledAndSentOnce) {
    HeldDatabase database;
    auto worker =
        Worker([&](const std::string&, const std::string& body) { return database.Post(body); });
    worker->SetLive(true);
    worker->Submit(test::SubmittedBeacon(1), 1000);
    database.WaitForRequests(1);
    for (int i = 2; i <= 6; ++i) {
        worker->Submit(test::SubmittedBeacon(i), i * 1000);
    }
    EXPECT_EQ(worker->TakeSpooledWhileBusy(), 3u);
    EXPECT_EQ(OnDisk().Queued().size(), 3u) << "spooled beacons are on the disk";
    database.Open();
    const cli::FrameSubmitter::Counts counts = worker->Finish();
    EXPECT_EQ(counts.Sent, 6u);
    EXPECT_EQ(counts.Queued, 0u);
    const std::vector<std::string> bodies = database.Bodies();
    EXPECT_EQ(bodies.size(), 6u);
    EXPECT_EQ(std::set<std::string>(bodies.begin(), bodies.end()).size(), 6u);
    EXPECT_TRUE(OnDisk().Queued().empty());
    EXPECT_EQ(OnDisk().SentCount(), 6u);
}

// A file keeps: its reading waits for room in the queue, and its beacons
// go in the order they were read, none spooled.
TEST_F(SubmitWorkerTest, AFilesBeaconsWaitForRoomInOrder) {
    std::vector<std::string> bodies;
    auto worker = Worker([&](const std::string&, const std::string& body) {
        std::this_thread::sleep_for(2ms);
        bodies.push_back(body);
        HttpResult result;
        result.status = 201;
        return result;
    });
    worker->SetLive(false);
    for (int i = 1; i <= 20; ++i) {
        worker->Submit(test::SubmittedBeacon(i), i * 1000);
    }
    EXPECT_EQ(worker->TakeSpooledWhileBusy(), 0u);
    EXPECT_EQ(worker->Finish().Sent, 20u);
    ASSERT_EQ(bodies.size(), 20u);
    for (int i = 1; i <= 20; ++i) {
        const std::string second = (i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_NE(bodies[static_cast<std::size_t>(i - 1)].find("T00%3A00%3A" + second + ".000Z"),
                  std::string::npos)
            << i;
    }
}

// Told to stop while the database keeps a request: the request ends, and
// every beacon not sent waits in the spool on the disk.
TEST_F(SubmitWorkerTest, StoppedWhileTheDatabaseKeepsARequestEverythingStaysSpooled) {
    std::atomic<bool> stop = false;
    std::atomic<int> requests = 0;
    auto worker = Worker(
        [&](const std::string&, const std::string&) {
            ++requests;
            for (int i = 0; i < 1000 && !stop; ++i) {
                std::this_thread::sleep_for(10ms);
            }
            HttpResult result;
            result.error = "http://db/: interrupted before an answer came";
            return result;
        },
        [&stop] { return stop.load(); });
    worker->SetLive(true);
    worker->Submit(test::SubmittedBeacon(1), 1000);
    while (requests == 0) {
        std::this_thread::sleep_for(1ms);
    }
    worker->Submit(test::SubmittedBeacon(2), 2000);  // the two wait in the queue
    worker->Submit(test::SubmittedBeacon(3), 3000);
    stop = true;
    worker->Submit(test::SubmittedBeacon(4), 4000);  // after the stop: straight to the spool
    const cli::FrameSubmitter::Counts counts = worker->Finish();
    EXPECT_EQ(counts.Sent, 0u);
    EXPECT_EQ(counts.Queued, 4u);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(OnDisk().Queued().size(), 4u);
    EXPECT_EQ(worker->TakeSpooledWhileBusy(), 0u) << "a stop is not a busy database";
    EXPECT_NE(err_.str().find("interrupted before an answer came"), std::string::npos)
        << err_.str();
}

}  // namespace
}  // namespace orvanta
