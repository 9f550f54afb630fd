// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SatelliteTestFiles.h"
#include "export/FieldText.h"
#include "model/FileError.h"

namespace orvanta::app {
namespace {

class SatelliteSessionTest : public ::testing::Test {
  protected:
    // Each test gets a folder for the logs it writes, named with the process id, and removed again
    // afterwards.
    SatelliteSessionTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("orvanta-satellite-session-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~SatelliteSessionTest() override { std::filesystem::remove_all(folder_); }

    // Binary mode keeps every byte as given, the FEND and escape bytes of a KISS log among them.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // A KISS log: a text time stamp, then each frame with command byte 0.
    std::string KissLog(const std::string& stamp,
                        const std::vector<std::vector<std::uint8_t>>& frames) {
        // The stamp goes first as a frame of its own: FEND, command byte 0, the text, FEND. In
        // each frame 0xC0 (FEND) becomes DB DC and 0xDB (FESC) becomes DB DD. The reader must undo
        // this escaping to get the original bytes back.
        std::string log = std::string("\xC0\x00", 2) + stamp + "\xC0";
        for (const auto& frame : frames) {
            log += std::string("\xC0\x00", 2);
            for (const std::uint8_t b : frame) {
                log += b == 0xC0   ? std::string("\xDB\xDC")
                       : b == 0xDB ? std::string("\xDB\xDD")
                                   : std::string(1, char(b));
            }
            log += '\xC0';
        }
        return log;
    }

    // Renders a cell with the exact formatting, so present and absent values compare as strings.
    static std::string Field(const SatelliteSession& s, std::size_t row, std::size_t field) {
        std::string out;
        FieldText::AppendExact(out, s.Table().Value(row, field));
        return out;
    }

    std::filesystem::path folder_;
};

TEST_F(SatelliteSessionTest, ReadsAFrameListWithTheDefinition) {
    SatelliteSession session(test::TestDefinition("ax25_beacon"));
    // The name comes from the definition and is there before any Read.
    EXPECT_EQ(session.Name(), "AX.25 beacon with housekeeping, whole-orbit and message payloads");
    session.Read(test::TestFramesPath("ax25_beacon"));
    // The ax25_beacon frame list holds 8 beacons, and the definition accepts all of them.
    EXPECT_EQ(session.Table().Size(), 8u);
    EXPECT_EQ(session.OtherFrames(), 0u);
    // Row 2's first field is a callsign, padded with spaces to six characters.
    EXPECT_EQ(Field(session, 2, 0), "APRS  ");
    EXPECT_NE(session.Summary().Text().find("8 beacons"), std::string::npos);
}

// A KISS log's stamp gives the beacons their reception time; a frame the
// definition refuses is counted with its reason.
TEST_F(SatelliteSessionTest, ReadsAKissLogAndCountsTheFramesRefused) {
    SatelliteSession session(test::TestDefinition("ax25_beacon"));
    auto frames = test::TestFrames("ax25_beacon");
    // A two-byte frame goes in after the first beacon. The definition refuses it, so it counts as
    // another frame with a reason, and the beacon count stays at 8.
    frames.insert(frames.begin() + 1, std::vector<std::uint8_t>{0x86, 0xA2});
    session.Read(Write("pass.kss", KissLog("2026-12-13 10:42:07", frames)));
    EXPECT_EQ(session.Table().Size(), 8u);
    EXPECT_EQ(session.OtherFrames(), 1u);
    ASSERT_EQ(session.FirstReasons().size(), 1u);
    EXPECT_FALSE(session.FirstReasons()[0].empty());
    // The first row's reception text is the stamp, verbatim. The last row also gets a time in
    // milliseconds.
    EXPECT_EQ(session.Table().RxText(0), "2026-12-13 10:42:07");
    EXPECT_TRUE(session.Table().RxUnixMs(7).has_value());
    EXPECT_NE(session.Summary().Text().find("1 other frame"), std::string::npos);
}

TEST_F(SatelliteSessionTest, ANewOpenStartsAgainAndAFileNotReadIsNamed) {
    // A session of 5 rows: Read keeps 5 of the 8 beacons and counts the other 3 as left out.
    SatelliteSession session(test::TestDefinition("ax25_beacon"), 5);
    session.Read(test::TestFramesPath("ax25_beacon"));
    EXPECT_EQ(session.Table().Size(), 5u);
    EXPECT_EQ(session.Table().LeftOut(), 3u);
    // StartOpen clears both the rows and the left-out count before the next file.
    session.StartOpen();
    EXPECT_TRUE(session.Table().Empty());
    EXPECT_EQ(session.Table().LeftOut(), 0u);
    const auto missing = folder_ / "missing.kss";
    // A missing file throws FileError, and its message names the file.
    try {
        session.Read(missing);
        FAIL() << "read a missing file";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.kss"), std::string::npos) << e.what();
    }
}

// Each test definition reads its own frames, every one a beacon.
TEST_F(SatelliteSessionTest, EveryTestDefinitionReadsItsFrames) {
    // Every definition's rows match its hex file's frame count, and the field count matches its
    // channels.
    for (const char* name : {"arith_values", "array_samples", "ax25_beacon", "csp_telemetry",
                             "positioned_blocks", "text_records"}) {
        SCOPED_TRACE(name);
        SatelliteSession session(test::TestDefinition(name));
        session.Read(test::TestFramesPath(name));
        EXPECT_EQ(session.Table().Size(), test::TestFrames(name).size());
        EXPECT_EQ(session.Table().FieldCount(), session.Satellite().channels.size());
    }
}

}  // namespace
}  // namespace orvanta::app
