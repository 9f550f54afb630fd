// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "DecoderRun.h"
#include "HttpTestServer.h"
#include "LoopbackServer.h"
#include "SampleLogGenerator.h"
#include "TestBytes.h"
#include "model/Error.h"
#include "net/CurlLibrary.h"
#include "net/InfluxPartialWrite.h"
#include "net/InfluxSender.h"
#include "net/InfluxWriteTarget.h"
#include "net/LineBatcher.h"

namespace orvanta {
namespace {

using namespace std::chrono_literals;
using test::HttpTestServer;
using Clock = LineBatcher::Clock;

TEST(LineBatcher, ABatchIsDueWhenFullWhenItsOldestLineWaitedOrAtTheEnd) {
    const Clock::time_point t0{};
    LineBatcher batcher(3, 1000ms);
    EXPECT_FALSE(batcher.DueAt(false));
    EXPECT_FALSE(batcher.DueAt(true));

    batcher.Add("a\n", t0);
    batcher.Add("b\n", t0 + 400ms);
    EXPECT_EQ(batcher.DueAt(false), t0 + 1000ms);
    EXPECT_EQ(batcher.DueAt(true), Clock::time_point::min());
    batcher.Add("c\n", t0 + 500ms);
    batcher.Add("d\n", t0 + 600ms);
    EXPECT_EQ(batcher.DueAt(false), Clock::time_point::min());
    const LineBatcher::Batch first = batcher.TakeBatch();
    EXPECT_EQ(first.Text, "a\nb\nc\n");
    EXPECT_EQ(first.Lines, 3u);

    EXPECT_EQ(batcher.Pending(), 1u);
    EXPECT_EQ(batcher.DueAt(false), t0 + 1600ms);
    EXPECT_EQ(batcher.Clear(), 1u);
    EXPECT_EQ(batcher.Pending(), 0u);
    EXPECT_FALSE(batcher.DueAt(true));
}

// Memory holds 10 bytes of lines (two of these); the rest wait on the disk,
// in a file no one else sees, and come back in order as batches leave.
TEST(LineBatcher, LinesBeyondTheMemoryBoundWaitOnTheDiskInOrder) {
    test::TempDir dir;
    const Clock::time_point t0{};
    LineBatcher batcher(3, 1000ms, 10, dir.Path());
    for (int i = 0; i < 9; ++i) {
        batcher.Add("v=" + std::to_string(i) + "\n", t0);
    }
    EXPECT_EQ(batcher.InMemory(), 2u);
    EXPECT_EQ(batcher.Pending(), 9u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    EXPECT_EQ(batcher.DueAt(false), Clock::time_point::min()) << "memory full: due at once";
    std::string all;
    while (batcher.Pending() != 0) {
        EXPECT_LE(batcher.InMemory(), 2u);
        all += batcher.TakeBatch().Text;
    }
    EXPECT_EQ(all, "v=0\nv=1\nv=2\nv=3\nv=4\nv=5\nv=6\nv=7\nv=8\n");
    EXPECT_EQ(batcher.TakeLoss().Reason, "");

    for (int i = 0; i < 5; ++i) {  // given up on: those on the disk go too
        batcher.Add("w=" + std::to_string(i) + "\n", t0);
    }
    EXPECT_EQ(batcher.Clear(), 5u);
    EXPECT_EQ(batcher.Pending(), 0u);
    batcher.Add("x=1\n", t0);
    EXPECT_EQ(batcher.TakeBatch().Text, "x=1\n");
}

// Without a folder to set lines aside in, they wait in memory behind the
// bound and the reason is told once; none is lost, the order holds.
TEST(LineBatcher, AFolderThatCannotTakeLinesKeepsThemInMemory) {
    test::TempDir dir;
    LineBatcher batcher(100, 1000ms, 4, dir / "missing");
    for (int i = 0; i < 4; ++i) {
        batcher.Add("v=" + std::to_string(i) + "\n", Clock::time_point{});
    }
    EXPECT_EQ(batcher.InMemory(), 1u);
    EXPECT_EQ(batcher.Pending(), 4u);
    const LineBatcher::Loss loss = batcher.TakeLoss();
    EXPECT_EQ(loss.Lines, 0u);
    EXPECT_NE(loss.Reason.find("missing"), std::string::npos) << loss.Reason;
    std::string all;
    while (batcher.Pending() != 0) {
        all += batcher.TakeBatch().Text;
    }
    EXPECT_EQ(all, "v=0\nv=1\nv=2\nv=3\n");
    EXPECT_EQ(batcher.TakeLoss().Reason, "");
}

TEST(InfluxWriteTarget, TakesAddressesOfBothServerGenerations) {
    const struct {
        const char* url;
        std::optional<std::string> token;
        const char* posted;  // nullptr: refused
        const char* reasonMentions;
    } cases[] = {
        {"http://127.0.0.1:8086/write?db=sat", std::nullopt,
         "http://127.0.0.1:8086/write?db=sat&precision=ns", ""},
        {"https://h/write?db=sat&precision=ns", "t0ken", "https://h/write?db=sat&precision=ns", ""},
        {"http://h/api/v2/write?org=o&bucket=b", "t0ken",
         "http://h/api/v2/write?org=o&bucket=b&precision=ns", ""},
        {"http://h/api/v2/write?orgID=1&bucket=b", "t0ken",
         "http://h/api/v2/write?orgID=1&bucket=b&precision=ns", ""},
        {"http://h/api/v2/write?org=o&bucket=b", std::nullopt, nullptr, "INFLUX_TOKEN"},
        {"http://h/api/v2/write?org=o&bucket=b", "", nullptr, "INFLUX_TOKEN"},
        {"http://h/api/v2/write?bucket=b", "t0ken", nullptr, "?org=ORG&bucket=BUCKET"},
        {"http://h/write", std::nullopt, nullptr, "?db=DATABASE"},
        {"http://h/write?db=", std::nullopt, nullptr, "?db=DATABASE"},
        {"http://h/query?db=sat", std::nullopt, nullptr, "must end in /write"},
        {"ftp://h/write?db=sat", std::nullopt, nullptr, "http://"},
        {"http://h/write?db=sat&precision=s", std::nullopt, nullptr, "precision=s"},
        {"http://h/write?db=sat", "t0ken\r\nX-Evil: 1", nullptr, "line break"},
    };
    for (const auto& c : cases) {
        try {
            const auto target = InfluxWriteTarget::FromUrl(c.url, c.token);
            ASSERT_NE(c.posted, nullptr) << c.url;
            EXPECT_EQ(target.Url(), c.posted);
            const auto expected = c.token && !c.token->empty()
                                      ? std::vector<std::string>{"Authorization: Token " + *c.token}
                                      : std::vector<std::string>{};
            EXPECT_EQ(target.Headers(), expected);
        } catch (const Error& e) {
            ASSERT_EQ(c.posted, nullptr) << c.url << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reasonMentions), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("t0ken"), std::string::npos) << e.what();
        }
    }
    const auto hidden = InfluxWriteTarget::FromUrl("http://ann:pw@h/write?db=s&p=pw", {});
    EXPECT_EQ(hidden.ShownUrl(), "http://***@h/write?db=s&p=***&precision=ns");
}

// The answers of both server generations to a batch of 5 lines.
TEST(InfluxPartialWrite, CountsWhatTheServerDidNotStore) {
    const struct {
        const char* name;
        std::string_view body;
        std::optional<std::size_t> notStored;
    } cases[] = {
        {"1.x, beyond the retention policy",
         R"({"error":"partial write: points beyond retention policy dropped=1"})", 1},
        {"1.x, a field of another type",
         R"({"error":"partial write: field type conflict: input field \"v\" on measurement )"
         R"(\"orvanta\" is type integer, already exists as type float dropped=2"})",
         2},
        {"1.x, lines it could not read, not in the count",
         R"({"error":"partial write: unable to parse 'm v=': missing field value\n)"
         R"(unable to parse 'x y': invalid field format dropped=0"})",
         2},
        {"2.x, the point quoted before the count",
         R"({"code":"unprocessable entity","message":"failure writing points to database: )"
         R"(partial write: dropped 3 points outside retention policy of duration 1h0m0s - )"
         R"(oldest point orvanta,satellite=dropped=9 v=1 at 2018-06-05T11:05:00Z dropped )"
         R"(because it violates a Retention Policy Lower Bound dropped=3 for database: 0a )"
         R"(for retention policy: autogen"})",
         3},
        {"more dropped than sent", R"({"error":"partial write: x dropped=7"})", 5},
        {"a count past any number",
         R"({"error":"partial write: x dropped=999999999999999999999999"})", 5},
        {"nothing dropped", R"({"error":"partial write: x dropped=0"})", 0},
        {"another refusal", R"({"error":"database not found: \"orvanta\""})", std::nullopt},
        {"no count (the answer cut short)", R"({"error":"partial write: unable to pa)",
         std::nullopt},
        {"a count without digits", R"({"error":"partial write: x dropped=-1"})", std::nullopt},
        {"the word before the partial write", R"(dropped=1 {"error":"partial write"})",
         std::nullopt},
        {"no body", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InfluxPartialWrite::NotStored(c.body, 5), c.notStored) << c.name;
    }
}

class InfluxSenderTest : public ::testing::Test {
  protected:
    static InfluxSender::Settings Quick() {
        InfluxSender::Settings settings;
        settings.batchLines = 2;
        settings.longestWait = 50ms;
        settings.backoff = Backoff{1ms, 2, 4ms};
        settings.finalAttempts = 3;
        settings.timeouts = {2000ms, 5000ms};
        return settings;
    }
    static std::unique_ptr<InfluxSender> Sender(const HttpTestServer& server,
                                                InfluxSender::Settings settings = Quick()) {
        return std::make_unique<InfluxSender>(
            InfluxWriteTarget::FromUrl(server.Url("/api/v2/write?org=o&bucket=b"), "t0ken"),
            settings);
    }
    static std::string AllMessages(InfluxSender& sender) {
        std::string text;
        for (const auto& m : sender.TakeMessages()) {
            text += m + "\n";
        }
        return text;
    }

    CurlLibrary library_;
};

TEST_F(InfluxSenderTest, PostsFullBatchesAndTheRestAtTheEnd) {
    HttpTestServer server({204, 204, 204});
    auto sender = Sender(server);
    for (const char* line : {"m v=1 1\n", "m v=2 2\n", "m v=3 3\n", "m v=4 4\n", "m v=5 5\n"}) {
        sender->Add(line);
    }
    const auto counts = sender->Finish();
    EXPECT_EQ(counts.sent, 5u);
    EXPECT_EQ(counts.unsent, 0u);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body, "m v=1 1\nm v=2 2\n");
    EXPECT_EQ(requests[2].body, "m v=5 5\n");
    EXPECT_EQ(requests[0].Target(), "POST /api/v2/write?org=o&bucket=b&precision=ns HTTP/1.1");
    EXPECT_NE(requests[0].head.find("\r\nAuthorization: Token t0ken\r\n"), std::string::npos);
}

TEST_F(InfluxSenderTest, SendsALoneLineAfterAShortWait) {
    HttpTestServer server({204});
    auto sender = Sender(server);
    sender->Add("m v=1 1\n");
    EXPECT_EQ(server.Requests().size(), 1u);  // before the run ends
    EXPECT_EQ(sender->Finish().sent, 1u);
}

TEST_F(InfluxSenderTest, RetriesAfterServerErrorsAndLostConnections) {
    HttpTestServer server({503, 0, 500, 204});
    InfluxSender::Settings patient = Quick();
    patient.finalAttempts = 4;
    auto sender = Sender(server, patient);
    sender->Add("m v=1 1\n");
    sender->Add("m v=2 2\n");
    const auto counts = sender->Finish();
    EXPECT_EQ(counts.sent, 2u);
    EXPECT_EQ(counts.unsent, 0u);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.body, "m v=1 1\nm v=2 2\n");
    }
    const std::string messages = AllMessages(*sender);
    EXPECT_NE(messages.find(": HTTP 503"), std::string::npos) << messages;
    EXPECT_NE(messages.find("delivering again"), std::string::npos) << messages;
    EXPECT_EQ(messages.find("t0ken"), std::string::npos) << messages;
}

TEST_F(InfluxSenderTest, ARefusedBatchIsCountedAndNotSentAgain) {
    HttpTestServer server({204, 400});
    auto sender = Sender(server);
    for (int i = 1; i <= 4; ++i) {
        sender->Add("m v=" + std::to_string(i) + "\n");
    }
    const auto counts = sender->Finish();
    EXPECT_EQ(counts.sent, 2u);
    EXPECT_EQ(counts.unsent, 2u);
    EXPECT_EQ(server.Requests().size(), 2u);
    const std::string messages = AllMessages(*sender);
    EXPECT_NE(messages.find("HTTP 400; 2 lines refused, not sent again"), std::string::npos)
        << messages;
}

// Each batch of 2 lines answered alike: the lines stored are sent, the
// others refused, and the batch is not sent again, whatever the status.
TEST_F(InfluxSenderTest, APartlyStoredBatchCountsTheLinesStored) {
    const struct {
        int status;
        const char* body;
        std::size_t sent;
        std::size_t requests;
        const char* message;
    } cases[] = {
        {400, R"({"error":"partial write: points beyond retention policy dropped=1"})", 2, 2,
         "1 line stored, 1 line refused, not sent again"},
        {422, R"({"code":"unprocessable entity","message":"partial write: dropped=2"})", 0, 2,
         "0 lines stored, 2 lines refused, not sent again"},
        {500, R"({"code":"internal error","message":"partial write: dropped=1"})", 2, 2,
         "HTTP 500"},
        {400, R"({"error":"partial write: x dropped=0"})", 4, 2, "2 lines stored, 0 lines"},
        {400, R"({"error":"unable to parse 'm v=': missing field value"})", 0, 2,
         "2 lines refused, not sent again"},
    };
    for (const auto& c : cases) {
        HttpTestServer server({c.status, c.status}, c.body);
        auto sender = Sender(server);
        for (int i = 1; i <= 4; ++i) {
            sender->Add("m v=" + std::to_string(i) + "\n");
        }
        const auto counts = sender->Finish();
        EXPECT_EQ(counts.sent, c.sent) << c.body;
        EXPECT_EQ(counts.unsent, 4 - c.sent) << c.body;
        EXPECT_EQ(server.Requests().size(), c.requests) << c.body;
        const std::string messages = AllMessages(*sender);
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    }
}

// Memory for two lines: the others wait on the disk, and every line
// reaches the server once, in order.
TEST_F(InfluxSenderTest, LinesBeyondTheMemoryBoundAreAllPostedInOrder) {
    HttpTestServer server({204, 204, 204, 204, 204});
    test::TempDir spill;
    InfluxSender::Settings small = Quick();
    small.memoryBytes = 16;
    small.spillFolder = spill.Path();
    auto sender = Sender(server, small);
    std::string all;
    for (int i = 1; i <= 9; ++i) {
        const std::string line = "m v=" + std::to_string(i) + " " + std::to_string(i) + "\n";
        all += line;
        sender->Add(line);
    }
    const auto counts = sender->Finish();
    EXPECT_EQ(counts.sent, 9u);
    EXPECT_EQ(counts.unsent, 0u);
    std::string posted;
    for (const auto& request : server.Requests()) {
        posted += request.body;
    }
    EXPECT_EQ(posted, all);
    EXPECT_TRUE(std::filesystem::is_empty(spill.Path()));
}

// A server that takes the batch and never answers: told to stop, the
// sender gives up at once instead of after its timeouts and final tries,
// and counts every line as not sent.
TEST_F(InfluxSenderTest, AStopEndsTheWaitForAServerThatNeverAnswers) {
    test::LoopbackServer silent;
    silent.Run([](test::LoopbackServer& s) {
        const int fd = s.Accept();
        test::LoopbackServer::Receive(fd, 1 << 20, 10s);
        ::close(fd);
    });
    std::atomic<bool> stop = false;
    InfluxSender::Settings settings = Quick();
    settings.timeouts = {2000ms, 30000ms};
    settings.stop = [&stop] { return stop.load(); };
    InfluxSender sender(
        InfluxWriteTarget::FromUrl("http://" + silent.Address() + "/write?db=sat", std::nullopt),
        settings);
    for (int i = 1; i <= 5; ++i) {
        sender.Add("m v=" + std::to_string(i) + "\n");
    }
    std::this_thread::sleep_for(300ms);
    stop = true;
    const auto counts = sender.Finish();
    EXPECT_EQ(counts.sent, 0u);
    EXPECT_EQ(counts.unsent, 5u);
    const std::string messages = AllMessages(sender);
    EXPECT_NE(messages.find("interrupted before an answer came; gave up, 5 lines not sent"),
              std::string::npos)
        << messages;
}

TEST_F(InfluxSenderTest, GivesUpOnAServerThatStaysAwayAfterTheRun) {
    test::LoopbackServer gone;
    gone.CloseListener();
    auto sender = std::make_unique<InfluxSender>(
        InfluxWriteTarget::FromUrl("http://" + gone.Address() + "/write?db=sat", std::nullopt),
        Quick());
    for (int i = 1; i <= 3; ++i) {
        sender->Add("m v=" + std::to_string(i) + "\n");
    }
    const auto counts = sender->Finish();
    EXPECT_EQ(counts.sent, 0u);
    EXPECT_EQ(counts.unsent, 3u);
    const std::string messages = AllMessages(*sender);
    EXPECT_NE(messages.find("trying again, the lines are kept"), std::string::npos) << messages;
    EXPECT_NE(messages.find("gave up, 3 lines not sent"), std::string::npos) << messages;
}

class InfluxCommandTest : public InfluxSenderTest {
  protected:
    void SetUp() override {
        test::Bytes log;
        tools::SampleLogGenerator(3).Generate(5, log);
        log_ = dir_.Write("pass.kss", log);
        ::setenv("INFLUX_TOKEN", "t0ken", 1);
    }
    void TearDown() override { ::unsetenv("INFLUX_TOKEN"); }

    test::TempDir dir_;
    std::string log_;
};

TEST_F(InfluxCommandTest, PostsTheSameLinesTheFormatWrites) {
    const auto written = test::RunDecoder({"--format", "influx", log_});
    ASSERT_EQ(written.status, 0) << written.err;
    HttpTestServer server({204});
    const auto posted =
        test::RunDecoder({"--influx-url", server.Url("/api/v2/write?org=o&bucket=b"), log_});
    EXPECT_EQ(posted.status, 0) << posted.err;
    EXPECT_EQ(posted.out, "");
    EXPECT_EQ(posted.err, "orvanta-decode: " + server.Url("/api/v2/write?org=o&bucket=b") +
                              "&precision=ns: 5 lines sent, 0 not sent\n");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, written.out);
    EXPECT_NE(requests[0].head.find("Authorization: Token t0ken"), std::string::npos);
}

TEST_F(InfluxCommandTest, TagsEachLineWithTheStationGiven) {
    const auto run = test::RunDecoder({"--format", "influx", "--station", "DL0 ABC", log_});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    int tagged = 0;
    for (std::string line; std::getline(lines, line); ++tagged) {
        EXPECT_NE(line.find(",station=DL0\\ ABC,"), std::string::npos) << line;
    }
    EXPECT_EQ(tagged, 5);
}

TEST_F(InfluxCommandTest, ExitsOneWhenLinesWereNotDeliveredAndNeverShowsTheToken) {
    HttpTestServer server({401});
    const std::string url = server.Url("/write?db=sat");
    const auto run = test::RunDecoder({"--influx-url", url, "--stats", log_});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("HTTP 401"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(": 0 lines sent, 5 not sent\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("not every line reached the database"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("t0ken"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("t0ken"), std::string::npos) << run.out;
}

TEST_F(InfluxCommandTest, RefusesAddressesAndFormatsItCannotSend) {
    const struct {
        std::vector<std::string> args;
        const char* errorMentions;
    } cases[] = {
        {{"--influx-url", "http://127.0.0.1:9/query?db=x"}, "must end in /write"},
        {{"--influx-url", "http://127.0.0.1:9/write?db=x", "--format", "jsonl"}, "not jsonl"},
        {{"--influx-url", "http://127.0.0.1:9/write?db=x", "--output", "x"}, "--output"},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        args.push_back(log_);
        const auto run = test::RunDecoder(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.errorMentions), std::string::npos) << run.err;
    }
    ::unsetenv("INFLUX_TOKEN");
    const auto run =
        test::RunDecoder({"--influx-url", "http://127.0.0.1:9/api/v2/write?org=o&bucket=b", log_});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("set INFLUX_TOKEN"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace orvanta
