// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SatelliteTestFiles.h"

namespace orvanta::app {
namespace {

// Splits text at each occurrence of end. A trailing separator adds no empty last line: "a\nb\n"
// gives "a" at 0, then "b" at 2, and the loop stops at 4. With no separator, npos takes the rest
// of the text and ends the loop.
std::vector<std::string> Lines(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = text.find(end, at);
        lines.push_back(text.substr(at, next - at));
        at = next == std::string::npos ? text.size() : next + end.size();
    }
    return lines;
}

class SatelliteReportTest : public ::testing::Test {
  protected:
    // Every test starts from the ax25_beacon test frames, already read into a session.
    SatelliteReportTest() : session_(test::TestDefinition("ax25_beacon")) {
        session_.Read(test::TestFramesPath("ax25_beacon"));
    }
    SatelliteSession session_;
};

// Housekeeping beacon: its fields with units and the definition's decimals,
// the whole-orbit and message fields left out.
TEST_F(SatelliteReportTest, TlmNamesEveryFieldTheBeaconHolds) {
    // Beacon 0 is the housekeeping beacon.
    const std::vector<std::string> lines = Lines(SatelliteReport::TlmText(session_, 0), "\n");
    // Lines follow the definition's field order. The callsign keeps its padding spaces, and the
    // degree sign is UTF-8.
    const std::vector<std::string> expected = {
        "dest_callsign = CQ    ",
        "dest_ssid = 0",
        "src_callsign = OV1SAT",
        "src_ssid = 1",
        "repeater_count = 0",
        "control = 3",
        "pid = 240",
        "kind = 1",
        "is_housekeeping = true",
        "batt_voltage = 7.412 V",
        "batt_current = -350 mA",
        "obc_temp = -6.5 \xC2\xB0"
        "C",
        "mode = 1",
        "safe_mode = false",
        "heater = true",
        "mode_name = nominal",
    };
    EXPECT_EQ(lines, expected);
    // Beacon 2 is the message beacon: its text holds the message and none of the housekeeping
    // fields.
    const std::string message = SatelliteReport::TlmText(session_, 2);
    EXPECT_NE(message.find("message = Hello from orbit"), std::string::npos);
    EXPECT_EQ(message.find("batt_voltage"), std::string::npos);
}

TEST_F(SatelliteReportTest, CsvHasAHeaderAndALinePerBeaconWithEmptyCellsWhereAbsent) {
    // CSV lines end in CRLF.
    const std::vector<std::string> lines = Lines(SatelliteReport::CsvText(session_), "\r\n");
    // 9 lines: the header and one line per beacon, 8 in all.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].substr(0, 34), "dest_callsign;dest_ssid;src_callsi");
    const std::size_t fields = session_.Satellite().channels.size();
    for (const std::string& line : lines) {
        // The same number of separators on every line, the header included, keeps the columns
        // aligned where values are absent.
        EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), ';')), fields)
            << line;
    }
    // Whole-orbit beacon: no battery voltage, its uptime present.
    EXPECT_NE(lines[2].find(";;"), std::string::npos);
    EXPECT_NE(lines[2].find("259217"), std::string::npos);
}

}  // namespace
}  // namespace orvanta::app
