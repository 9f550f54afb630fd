// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "TestBytes.h"
#include "live/RecordingWriter.h"
#include "model/FileError.h"

namespace orvanta {
namespace {

using namespace std::chrono;
using test::Bytes;
using test::TempDir;

TEST(RecordingWriterTest, IsNamedByItsStartInUtc) {
    struct Case {
        sys_time<milliseconds> start;
        const char* name;
    };
    const Case cases[] = {
        {sys_days{2026y / 12 / 13} + 10h + 42min + 7s + 999ms, "2026-12-13T10-42-07Z.kss"},
        {sys_days{1970y / 1 / 1}, "1970-01-01T00-00-00Z.kss"},
        {sys_days{2000y / 2 / 29} + 23h + 59min + 59s, "2000-02-29T23-59-59Z.kss"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordingWriter::FileNameFor(c.start), c.name);
    }
}

TEST(RecordingWriterTest, AppendsToWhatTheFileHeldAndWritesThrough) {
    TempDir dir;
    const std::string path = dir.Write("pass.kss", Bytes{0xC0, 0x01, 0xC0});
    RecordingWriter writer(path);
    const auto now = steady_clock::now();
    writer.Append(Bytes{0xC0, 0x02, 0xC0}, now);
    // Read while it is still open: nothing waits in a buffer of the program.
    EXPECT_EQ(TempDir::Read(path), std::string("\xC0\x01\xC0\xC0\x02\xC0"));
    writer.Append(Bytes{0xC0, 0x03, 0xC0}, now + RecordingWriter::SyncInterval);
    writer.SyncIfDue(now + 2 * RecordingWriter::SyncInterval);
    writer.Close();
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(writer.BytesWritten(), 6u);
    EXPECT_EQ(TempDir::Read(path).size(), 9u);
}

TEST(RecordingWriterTest, FailuresNameTheFileAndTheReason) {
    TempDir dir;
    const std::string missing = (dir / "no-such-folder" / "pass.kss").string();
    try {
        RecordingWriter writer(missing);
        FAIL() << "a recording in a missing folder opened";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Path(), missing);
        EXPECT_EQ(e.Reason(), "No such file or directory");
    }
    // A full disk: the writer says so once and then takes nothing more.
    RecordingWriter full("/dev/full");
    try {
        full.Append(Bytes{0xC0, 0x00, 0xC0}, steady_clock::now());
        FAIL() << "writing to a full disk succeeded";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Path(), "/dev/full");
        EXPECT_EQ(e.Reason(), "No space left on device");
    }
    EXPECT_FALSE(full.IsOpen());
    EXPECT_NO_THROW(full.Append(Bytes{0xC0, 0x00, 0xC0}, steady_clock::now()));
    EXPECT_NO_THROW(full.Close());
}

}  // namespace
}  // namespace orvanta
