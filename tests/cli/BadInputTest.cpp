// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>
#include <sstream>

#include "DecoderRun.h"
#include "KissWriter.h"
#include "TestBytes.h"
#include "cli/DecodeCommand.h"
#include "formats/ReadingSummary.h"
#include "settings/AtomicOutputFile.h"

namespace orvanta::cli {
namespace {

using Outcome = test::DecoderRun;

using test::RunDecoder;

// A stream whose device fails after a given number of bytes.
class FailingBuffer : public std::streambuf {
  public:
    // room is the number of bytes the device still accepts.
    explicit FailingBuffer(std::size_t room) : room_(room) {}

  protected:
    // A write is taken only if all of it fits; otherwise 0 bytes are reported and the ostream
    // marks itself bad. With 2000 bytes of room, the first writes pass and a later one fails
    // partway through the output.
    std::streamsize xsputn(const char*, std::streamsize n) override {
        if (static_cast<std::size_t>(n) > room_) {
            return 0;
        }
        room_ -= static_cast<std::size_t>(n);
        return n;
    }
    // Single characters draw on the same budget; eof reports the failure.
    int_type overflow(int_type c) override {
        return xsputn(nullptr, 1) == 1 ? c : traits_type::eof();
    }

  private:
    std::size_t room_;
};

// What operators' loggers and disks can hand the decoder, and what it says.
TEST(BadInputTest, LogsThatAreNotWhatTheySeem) {
    test::TempDir dir;
    // A fixed seed gives the same noise on every run.
    std::mt19937 random(1);
    // 1 << 20 is 1048576 bytes, the count the summary must report.
    test::Bytes noise(1 << 20);
    for (auto& b : noise) {
        b = static_cast<std::uint8_t>(random());
    }
    // FEND, command 0, then 'A' up to a size of 100002 (100000 of them) and a closing FEND. The
    // summary counts it as one other frame, not a beacon.
    test::Bytes hugeFrame = {0xC0, 0x00};
    hugeFrame.resize(100002, 0x41);
    hugeFrame.push_back(0xC0);
    // Written and then removed, so the path names a file that no longer exists.
    const std::string vanished = dir.Write("vanished.kss", test::Bytes{0xC0});
    std::filesystem::remove(vanished);

    struct Case {
        std::string file;
        int status;
        std::string says;
    };
    // A directory and a vanished file end with status 1 and the system's error text. An empty file
    // and noise end with status 0 and report their byte counts.
    const Case cases[] = {
        {dir.Path().string(), 1, "Is a directory"},
        {vanished, 1, "vanished.kss: No such file or directory"},
        {dir.Write("empty.kss", test::Bytes{}), 0, "0 bytes, 0 frames"},
        {dir.Write("noise.kss", noise), 0, "1048576 bytes"},
        {dir.Write("huge-frame.kss", hugeFrame), 0,
         "1 frame (0 beacons, 0 time stamps, 1 other frame)"},
    };
    for (const Case& c : cases) {
        // --stats puts the reading summary on the error stream.
        const Outcome r = RunDecoder({"--stats", "--format", "jsonl", c.file});
        EXPECT_EQ(r.status, c.status) << c.file << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(BadInputTest, AHugeSparseLogIsReadInBoundedMemory) {
    test::TempDir dir;
    const std::string sparse = (dir / "sparse.kss").string();
    const int fd = ::open(sparse.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // 2 << 30 is 2147483648 bytes of zeros, made without writing them. No byte is a FEND, so all
    // of them lie before the first FEND and no frame is found.
    ASSERT_EQ(::ftruncate(fd, std::int64_t{2} << 30), 0);
    ::close(fd);
    const Outcome r = RunDecoder({"--stats", "--format", "csv", sparse});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("2147483648 bytes, 0 frames"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("2147483648 bytes before the first FEND"), std::string::npos) << r.err;
}

TEST(BadInputTest, OutputThatCannotBeWrittenIsReported) {
    test::TempDir dir;
    test::Bytes log;
    // A log of 50 frames of 187 bytes each, long enough that the 2000-byte device fills before the
    // output ends.
    for (int i = 0; i < 50; ++i) {
        tools::KissWriter::AppendFrame(log, test::Bytes(187, 0x11));
    }
    const std::string file = dir.Write("pass.kss", log);
    const std::string notAFolder = dir.Write("plain-file", test::Bytes{1});

    // The path goes through a plain file as if it were a folder, so opening it fails with "Not a
    // directory" and status 1.
    const Outcome intoFile = RunDecoder({"-f", "csv", "-o", notAFolder + "/out.csv", file});
    EXPECT_EQ(intoFile.status, 1);
    EXPECT_NE(intoFile.err.find("Not a directory"), std::string::npos) << intoFile.err;

    FailingBuffer halfway(2000);
    std::ostream failing(&halfway);
    // The decoder must notice the stream's failure and report it with status 1, rather than end as
    // if all were written.
    const Outcome broken = RunDecoder({"-f", "csv", file}, &failing);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("the output could not be written"), std::string::npos) << broken.err;
}

TEST(BadInputTest, AnUnfinishedOutputLeavesTheEarlierFileWhole) {
    test::TempDir dir;
    const auto target = dir / "report.tlm";
    { std::ofstream(target) << "earlier report"; }
    {
        // The output is dropped before Commit, so the target keeps its earlier contents.
        AtomicOutputFile output(target.string());
        output.Stream() << "half of a new one";
    }  // dropped without Commit(), as when writing fails
    EXPECT_EQ(test::TempDir::Read(target), "earlier report");
    // Only the target is left in the folder: no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(ReadingSummaryTest, SaysWhatWasFoundAndWhatWasLost) {
    // A summary adds up its reports; framing problems are named only when there are some.
    ReadingSummary summary;
    ReadingReport clean;
    clean.Beacons = 16;
    clean.TimeStamps = 3;
    clean.OtherFrames = 1;
    summary.Add(clean);
    // "1 other frame" is singular; with 2 it becomes plural.
    EXPECT_EQ(summary.Text(), "16 beacons, 3 time stamps, 1 other frame");

    ReadingReport damaged;
    damaged.Beacons = 1;
    damaged.OtherFrames = 1;
    damaged.Framing.BytesBeforeFirstFend = 5;
    damaged.Framing.TruncatedFinalFrame = true;
    damaged.Framing.UnexpectedEscapes = 2;
    summary.Add(damaged);
    summary.AddUnreadFile();
    // Totals across both reports: 16 + 1 beacons, 1 + 1 other frames, then the damaged log's
    // framing counts and the file not read.
    EXPECT_EQ(summary.Text(),
              "17 beacons, 3 time stamps, 2 other frames, 5 bytes before the first FEND, 1 "
              "truncated final frame, 2 unexpected escapes, 1 file not read");
}

}  // namespace
}  // namespace orvanta::cli
