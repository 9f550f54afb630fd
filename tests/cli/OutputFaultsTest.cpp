// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "BeaconBuilder.h"
#include "DecoderRun.h"
#include "KissWriter.h"
#include "LoopbackServer.h"
#include "SampleLogGenerator.h"
#include "TestBytes.h"
#include "model/FileError.h"
#include "settings/AtomicOutputFile.h"
#include "settings/DescriptorBuffer.h"

namespace orvanta::cli {
namespace {

using test::Bytes;
using test::RunDecoder;
namespace KissWriter = tools::KissWriter;

// Fixture shared by the output tests. Each test gets its own temporary folder and a generated log
// in it. The test that reads the log twice expects three JSON lines from it, so the log holds
// three beacons.
class OutputFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Bytes log;
        tools::SampleLogGenerator(9).Generate(3, log);
        log_ = dir_.Write("pass.kss", log);
    }

    // Counts the newline characters, so a last line without a trailing '\n' is not counted. The
    // tests use it to count JSON Lines records.
    std::size_t Lines(const std::string& text) const {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    test::TempDir dir_;
    std::string log_;
};

// A full disk is tried by two routes: an `-o` file on /dev/full, and standard output handed in as
// a stream over /dev/full. Both must end with status 1 and quote the system's error text.
TEST_F(OutputFaultsTest, AFailedWriteNamesTheSystemsReason) {
    const auto file = RunDecoder({"-f", "csv", "-o", "/dev/full", log_});
    EXPECT_EQ(file.status, 1);
    EXPECT_NE(file.err.find("the output could not be written: /dev/full: No space left on device"),
              std::string::npos)
        << file.err;

    // /dev/full opens normally and fails every write with "No space left on device", so the fault
    // shows only when the decoder writes.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    // The buffer puts a std::ostream over the raw descriptor, so the decoder's standard output
    // writes go straight to /dev/full. The descriptor is closed by hand once the run is over.
    DescriptorBuffer buffer(full);
    std::ostream out(&buffer);
    const auto standard = RunDecoder({"-f", "jsonl", log_}, &out);
    ::close(full);
    EXPECT_EQ(standard.status, 1);
    EXPECT_NE(standard.err.find("standard output: No space left on device"), std::string::npos)
        << standard.err;
}

TEST_F(OutputFaultsTest, AnOutputFileErrorCarriesFileAndReason) {
    // Opening in a folder that does not exist must throw FileError, carrying the full path and the
    // system's reason separately.
    try {
        AtomicOutputFile file((dir_ / "none" / "out.csv").string());
        FAIL() << "a file in a missing folder was opened";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Path(), (dir_ / "none" / "out.csv").string());
        EXPECT_EQ(e.Reason(), "No such file or directory");
    }
    const std::string kept = (dir_ / "kept.csv").string();
    {
        AtomicOutputFile file(kept);
        file.Stream() << "decoded so far";
        // Only after KeepWritten does the written text take the place of the file at that path.
        file.KeepWritten();
    }
    EXPECT_EQ(test::TempDir::Read(kept), "decoded so far");
    {
        // A second writer that never calls KeepWritten is destroyed with "never committed" in its
        // stream. The file must still hold the first writer's text.
        AtomicOutputFile dropped(kept);
        dropped.Stream() << "never committed";
    }
    EXPECT_EQ(test::TempDir::Read(kept), "decoded so far");
}

// A KISS TCP server that sends one beacon and keeps the connection open
// until the client goes, or ten seconds pass.
class SilentTnc {
  public:
    // The server thread starts at once, so Address() is usable while the decoder connects. The
    // destructor joins the thread, so the object never outlives its serving thread.
    SilentTnc() {
        thread_ = std::thread([this] { Serve(); });
    }
    ~SilentTnc() { Finish(); }
    std::string Address() const { return server_.Address(); }
    // Joins the server thread before reading the flag, so clientLeft_ is read only after Serve has
    // finished writing it.
    bool ClientLeftFirst() {
        Finish();
        return clientLeft_;
    }

  private:
    void Finish() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    // Accepts one client and sends one KISS frame built from a default BeaconBuilder. Then it
    // waits up to 10000 ms for the socket to become readable. A recv of 0 (orderly close) or -1
    // (reset) means the client left. A timeout, or a byte that really arrives, leaves the flag
    // false.
    void Serve() {
        const int client = server_.Accept();
        Bytes frames;
        KissWriter::AppendFrame(frames, tools::BeaconBuilder().Frame());
        ::send(client, frames.data(), frames.size(), 0);
        pollfd gone{client, POLLIN, 0};
        char byte;
        // A close, or a reset when the client left bytes unread.
        clientLeft_ = ::poll(&gone, 1, 10000) == 1 && ::recv(client, &byte, 1, 0) <= 0;
        ::close(client);
    }

    test::LoopbackServer server_;
    std::thread thread_;
    bool clientLeft_ = false;
};

// The live run writes its first beacon to /dev/full. It must then stop and close the socket well
// before the server's ten-second wait ends. ClientLeftFirst is false if the decoder kept reading
// instead.
TEST_F(OutputFaultsTest, ALiveRunStopsAtTheFirstFailedWrite) {
    SilentTnc tnc;
    const auto r = RunDecoder({"-f", "jsonl", "--kiss-tcp", tnc.Address(), "-o", "/dev/full"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_TRUE(tnc.ClientLeftFirst()) << "the run went on reading after the output failed";
}

// Four links are tried as output paths: one pointing into an existing folder, one into a missing
// folder, and two pointing at each other. For every case the link must still be a link afterwards.
// Output is written through the link, not over it.
TEST_F(OutputFaultsTest, OutputThroughALinkGoesWhereTheLinkPoints) {
    namespace fs = std::filesystem;
    fs::create_directory(dir_ / "sub");
    fs::create_symlink("sub/made.csv", dir_ / "dangling.csv");
    fs::create_symlink("none/made.csv", dir_ / "nowhere.csv");
    fs::create_symlink("loop-b.csv", dir_ / "loop-a.csv");
    fs::create_symlink("loop-a.csv", dir_ / "loop-b.csv");
    struct Case {
        std::string link;
        int status;
        std::string errorMentions;
    };
    const std::vector<Case> cases = {
        {"dangling.csv", 0, ""},
        {"nowhere.csv", 1, "No such file or directory"},
        {"loop-a.csv", 1, "loop-a.csv: Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        const auto r = RunDecoder({"-f", "csv", "-o", (dir_ / c.link).string(), log_});
        EXPECT_EQ(r.status, c.status) << c.link << ": " << r.err;
        EXPECT_NE(r.err.find(c.errorMentions), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_symlink(dir_ / c.link)) << c.link << " is no longer a link";
    }
    // rfind with position 0 works as a starts-with test. The file made through the dangling link
    // must begin with the CSV header.
    EXPECT_EQ(test::TempDir::Read(dir_ / "sub" / "made.csv").rfind("abs SD log block;", 0), 0u);
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop-b.csv"));
}

TEST_F(OutputFaultsTest, TheSameFileGivenTwiceIsReadOnce) {
    namespace fs = std::filesystem;
    fs::create_symlink(log_, dir_ / "link.kss");
    fs::create_hard_link(log_, dir_ / "hard.kss");
    // The path through sub/.. is built before sub exists. The folder is created on the next line,
    // so the path resolves when the decoder opens it.
    const std::string twice = (dir_ / "sub" / ".." / "pass.kss").string();
    fs::create_directory(dir_ / "sub");
    // Four ways to name the same file: the same path, a symbolic link, a hard link and a path
    // through "..". A hard link shares no name with the original, so each must still be recognised
    // as the file already given and read only once.
    for (const std::string& again :
         {log_, (dir_ / "link.kss").string(), (dir_ / "hard.kss").string(), twice}) {
        const auto r = RunDecoder({"-f", "jsonl", log_, again});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Lines(r.out), 3u) << again << " was read again";
        EXPECT_NE(r.err.find("; read once"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace orvanta::cli
