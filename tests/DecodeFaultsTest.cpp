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
#include "cli/ProgressLine.h"
#include "cli/StandardDescriptors.h"
#include "export/TerminalText.h"
#include "model/FileError.h"
#include "settings/AtomicOutputFile.h"
#include "settings/DescriptorBuffer.h"

namespace orvanta::cli {
namespace {

using test::Bytes;
using test::RunDecoder;
namespace KissWriter = tools::KissWriter;

// Tests how the decoder deals with hostile log text and failing output: terminal escaping,
// standard descriptors reopened on /dev/null, write failures on /dev/full named with the system's
// reason, atomic output files, a live run stopping on a failed write, output through symbolic
// links, inputs given twice being read once, the progress line's texts and timing, and the
// descriptor buffer's failure state. Most tests run the whole command in-process through
// RunDecoder with a log written to a temporary folder. Escaped wraps TerminalText::AppendEscaped
// so a test can compare against a fresh string.
std::string Escaped(std::string_view text) {
    std::string out;
    TerminalText::AppendEscaped(out, text);
    return out;
}

TEST(TerminalTextTest, ControlsAndLineBreaksAreShownEscaped) {
    // Printable ASCII is kept; C0 controls, DEL and the C1 range 0x80–0x9F become \xNN in
    // lowercase hex; bytes from 0xA0 up are kept; a backslash is doubled.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2018-06-05 11:05:00", "2018-06-05 11:05:00"},
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"\x1b"
         "c",
         "\\x1bc"},
        {"a\r\n#9  RX", "a\\x0d\\x0a#9  RX"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"csi\x9b"
         "2J \x80\x9f",
         "csi\\x9b2J \\x80\\x9f"},
        {"\xa0\xe9\xff", "\xa0\xe9\xff"},  // printable Windows-1252 letters stay
        {"back\\x1b", "back\\\\x1b"},      // a written escape cannot pass for a real one
    };
    // Structured bindings give each case's raw text and its expected escaped form.
    for (const auto& [raw, shown] : cases) {
        EXPECT_EQ(Escaped(raw), shown);
    }
}

// Each stamp carries terminal controls or a line break followed by a made-up heading; the decoded
// text must show them escaped and never pass them through.
TEST(TerminalTextTest, TextFormatNeverWritesALogsControlBytes) {
    const std::vector<std::string> stamps = {
        "2018-06-05 11:05:00\x1b]0;owned\x07",
        "2018-06-05 11:05:00\x1b"
        "c",
        "2018-06-05 11:05:00\n#9  RX 2018-06-05 11:05:01  OBC forged",
        "2018-06-05 11:05:00\x9b"
        "2J\x7f",
    };
    test::TempDir dir;
    for (const std::string& stamp : stamps) {
        tools::BeaconBuilder beacon;
        // Bytes 2 and 3 of the frame become ESC and LF once shifted back, so the beacon's source
        // address also carries controls.
        beacon.Byte(2, 0x1B * 2).Byte(3, '\n' * 2);  // address bytes are shifted left by one
        Bytes log;
        KissWriter::AppendFrame(log, KissWriter::TimeStampFrame(stamp));
        KissWriter::AppendFrame(log, beacon.Frame());
        const auto r = RunDecoder({dir.Write("odd.kss", log)});
        ASSERT_EQ(r.status, 0) << r.err;
        // The output may hold no control byte but the newline: no C0 other than '\n', no DEL and
        // no C1 byte.
        const bool onlyPlainBytes = std::none_of(r.out.begin(), r.out.end(), [](char ch) {
            const auto c = static_cast<unsigned char>(ch);
            return (c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F);
        });
        EXPECT_TRUE(onlyPlainBytes) << Escaped(r.out.substr(0, 120));
        // No line of the output may begin with '#', so the third stamp's "#9  RX" text cannot
        // start a heading of its own.
        EXPECT_EQ(r.out.find("\n#"), std::string::npos) << "a forged heading line";
        const std::string heading = r.out.substr(0, r.out.find('\n'));
        EXPECT_NE(heading.find(Escaped(stamp)), std::string::npos) << heading;
        // The escaped address, ESC then LF, also appears in the first line.
        EXPECT_NE(heading.find("\\x1b\\x0a"), std::string::npos) << heading;
    }
}

// In a child, closes the descriptors named, then checks that after start-up
// they are /dev/null and a newly opened file does not take their place.
bool ChildSeesDevNull(const std::vector<int>& closed) {
    // The child closes the descriptors, reopens them through OpenClosedOnDevNull, then checks that
    // each is a character device with /dev/null's device number.
    const pid_t child = ::fork();
    if (child == 0) {
        for (const int fd : closed) {
            ::close(fd);
        }
        StandardDescriptors::OpenClosedOnDevNull();
        struct stat null {
        }, seen{};
        bool good = ::stat("/dev/null", &null) == 0;
        for (const int fd : closed) {
            good = good && ::fstat(fd, &seen) == 0 && seen.st_rdev == null.st_rdev &&
                   S_ISCHR(seen.st_mode);
        }
        // A new open must get a descriptor above 2, showing that none of 0–2 was left free; _exit
        // ends the child without running the parent's exit handlers or flushing its streams.
        const int next = ::open("/dev/zero", O_RDONLY);
        ::_exit(good && next > STDERR_FILENO ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Passes only when the child exited normally with status 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(StandardDescriptorsTest, ClosedOnesAreOpenedOnDevNull) {
    // Single descriptors and combinations, including all three at once.
    const std::vector<std::vector<int>> cases = {{0}, {1}, {2}, {1, 2}, {0, 2}, {0, 1, 2}};
    for (const auto& closed : cases) {
        EXPECT_TRUE(ChildSeesDevNull(closed))
            << "closed " << closed.size() << " from " << closed.front();
    }
}

class OutputFaultsTest : public ::testing::Test {
  protected:
    // The log holds three beacons, which is why TheSameFileGivenTwiceIsReadOnce expects three JSON
    // lines.
    void SetUp() override {
        Bytes log;
        tools::SampleLogGenerator(9).Generate(3, log);
        log_ = dir_.Write("pass.kss", log);
    }

    std::size_t Lines(const std::string& text) const {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    test::TempDir dir_;
    std::string log_;
};

TEST_F(OutputFaultsTest, AFailedWriteNamesTheSystemsReason) {
    // Writing to /dev/full fails with ENOSPC; the run exits with 1 and names the output file and
    // the system's text.
    const auto file = RunDecoder({"-f", "csv", "-o", "/dev/full", log_});
    EXPECT_EQ(file.status, 1);
    EXPECT_NE(file.err.find("the output could not be written: /dev/full: No space left on device"),
              std::string::npos)
        << file.err;

    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    DescriptorBuffer buffer(full);
    std::ostream out(&buffer);
    // The second run writes to a stream over /dev/full passed in as the output, so the failure is
    // reported as "standard output".
    const auto standard = RunDecoder({"-f", "jsonl", log_}, &out);
    ::close(full);
    EXPECT_EQ(standard.status, 1);
    EXPECT_NE(standard.err.find("standard output: No space left on device"), std::string::npos)
        << standard.err;
}

TEST_F(OutputFaultsTest, AnOutputFileErrorCarriesFileAndReason) {
    try {
        // Opening in a folder that does not exist throws a FileError carrying the full path and
        // the system's reason.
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
        // KeepWritten commits the text, so the file holds it after the object goes.
        file.KeepWritten();
    }
    EXPECT_EQ(test::TempDir::Read(kept), "decoded so far");
    {
        // Without KeepWritten the new text is dropped and the earlier content stays.
        AtomicOutputFile dropped(kept);
        dropped.Stream() << "never committed";
    }
    EXPECT_EQ(test::TempDir::Read(kept), "decoded so far");
}

// A KISS TCP server that sends one beacon and keeps the connection open
// until the client goes, or ten seconds pass.
class SilentTnc {
  public:
    // The thread starts in the body, so server_ and clientLeft_ already exist when Serve runs.
    SilentTnc() {
        thread_ = std::thread([this] { Serve(); });
    }
    ~SilentTnc() { Finish(); }
    std::string Address() const { return server_.Address(); }
    // Joining first means clientLeft_ is read only after Serve has set it.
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

// The live run's only output is /dev/full; it must fail with status 1 and close its connection
// before the server's ten-second wait ends.
TEST_F(OutputFaultsTest, ALiveRunStopsAtTheFirstFailedWrite) {
    SilentTnc tnc;
    const auto r = RunDecoder({"-f", "jsonl", "--kiss-tcp", tnc.Address(), "-o", "/dev/full"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_TRUE(tnc.ClientLeftFirst()) << "the run went on reading after the output failed";
}

// A dangling link is written through to its target, creating sub/made.csv; a link into a missing
// folder fails with ENOENT, and a loop of links fails with ELOOP; in every case the link itself
// stays a link.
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
    // The file made through the dangling link begins with the CSV header.
    EXPECT_EQ(test::TempDir::Read(dir_ / "sub" / "made.csv").rfind("abs SD log block;", 0), 0u);
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop-b.csv"));
}

TEST_F(OutputFaultsTest, TheSameFileGivenTwiceIsReadOnce) {
    namespace fs = std::filesystem;
    fs::create_symlink(log_, dir_ / "link.kss");
    fs::create_hard_link(log_, dir_ / "hard.kss");
    // The ".." path names pass.kss again; sub is created before the runs so the path resolves.
    const std::string twice = (dir_ / "sub" / ".." / "pass.kss").string();
    fs::create_directory(dir_ / "sub");
    // The same file as the identical path, a symbolic link, a hard link and a ".." path: each run
    // must read it once and say so on standard error.
    for (const std::string& again :
         {log_, (dir_ / "link.kss").string(), (dir_ / "hard.kss").string(), twice}) {
        const auto r = RunDecoder({"-f", "jsonl", log_, again});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Lines(r.out), 3u) << again << " was read again";
        EXPECT_NE(r.err.find("; read once"), std::string::npos) << r.err;
    }
}

// FileText(done, total, beacons, seconds): 12 MB in 0.25 s is 48 MB/s, 12/512 is 2%, and the 500
// MB left take 10.4 s, shown as 11 s; one beacon is singular; an unknown total drops the
// percentage and time left; with no time passed no rate is shown.
TEST(ProgressLineTest, TextsOfFileAndLiveRuns) {
    EXPECT_EQ(ProgressLine::FileText(12'000'000, 512'000'000, 1203, 0.25),
              "12.0 of 512.0 MB (2%), 1203 beacons, 48.0 MB/s, 11 s left");
    EXPECT_EQ(ProgressLine::FileText(512'000'000, 512'000'000, 1, 4.0),
              "512.0 of 512.0 MB (100%), 1 beacon, 128.0 MB/s, 0 s left");
    EXPECT_EQ(ProgressLine::FileText(3'500'000, std::nullopt, 0, 2.0),
              "3.5 MB, 0 beacons, 1.8 MB/s");
    EXPECT_EQ(ProgressLine::FileText(0, 100, 0, 0.0), "0.0 of 0.0 MB (0%), 0 beacons");
    EXPECT_EQ(ProgressLine::LiveText("127.0.0.1:8001", "connected", 12),
              "127.0.0.1:8001: connected, 12 beacons received");
}

TEST(ProgressLineTest, WhenToShowIt) {
    struct Case {
        double sinceStart;
        std::optional<double> sinceShown;
        bool due;
    };
    // The line is due after one second from the start, then again once at least 0.25 s have passed
    // since it was last shown.
    const std::vector<Case> cases = {
        {0.2, std::nullopt, false}, {0.99, std::nullopt, false}, {1.0, std::nullopt, true},
        {5.0, 0.1, false},          {5.0, 0.25, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressLine::Due(c.sinceStart, c.sinceShown), c.due) << c.sinceStart;
    }
    // Only on a terminal, and never over the output's own lines.
    EXPECT_TRUE(ProgressLine::Wanted(true, false));
    EXPECT_FALSE(ProgressLine::Wanted(true, true));
    EXPECT_FALSE(ProgressLine::Wanted(false, false));

    std::ostringstream err;
    {
        // A line made with false writes nothing, whatever it is given.
        ProgressLine off(err, false);
        off.File(1, 2, 3);
        off.Clear();
    }
    EXPECT_EQ(err.str(), "") << "nothing on standard error that is not a terminal";
}

TEST(DescriptorBufferTest, KeepsTheReasonOfTheFirstFailedWrite) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    // The first text fits in the buffer, so the stream is still good until the flush reaches
    // /dev/full.
    DescriptorBuffer buffer(full);
    std::ostream out(&buffer);
    out << "fits in the buffer";
    EXPECT_TRUE(out.good());
    out.flush();
    EXPECT_FALSE(out.good());
    EXPECT_EQ(buffer.Error(), ENOSPC);
    EXPECT_EQ(DescriptorBuffer::FailureReason(out), "No space left on device");
    out.clear();
    // After clear() the buffer still refuses output, so the stream fails again.
    out << std::string(100'000, 'x');
    EXPECT_FALSE(out.good()) << "a failed output takes nothing more";
    ::close(full);
}

}  // namespace
}  // namespace orvanta::cli
