// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SatelliteTestFiles.h"
#include "definition/FrameParser.h"
#include "export/FieldText.h"

namespace orvanta::app {
namespace {

using Kind = definition::FieldValue::Kind;

class SatelliteTableTest : public ::testing::Test {
  protected:
    // The fixture holds the definition, its raw frames and one parser that is reused frame after
    // frame, so the table must keep its own copy of anything it needs.
    SatelliteTableTest()
        : satellite_(test::TestDefinition("ax25_beacon")),
          frames_(test::TestFrames("ax25_beacon")),
          parser_(satellite_) {}

    // Unlike a silent fallback, an unknown name records a test failure and then returns 0.
    std::size_t FieldIndex(const std::string& name) const {
        for (std::size_t i = 0; i < satellite_.channels.size(); ++i) {
            if (satellite_.channels[i].name == name) {
                return i;
            }
        }
        ADD_FAILURE() << "no field " << name;
        return 0;
    }

    // Parses one frame and adds the parser's current values, with the given reception text and no
    // time in milliseconds. A failed ASSERT here returns only from this helper, so the caller
    // carries on.
    void AddFrame(SatelliteTable& table, std::size_t frame, const std::string& rx = "") {
        ASSERT_TRUE(parser_.Parse(frames_[frame])) << parser_.Failure();
        table.Add(parser_, rx, std::nullopt);
    }

    // The field's text in the exact formatting; absent values give an empty string.
    std::string Text(const SatelliteTable& table, std::size_t row, const std::string& field) {
        std::string out;
        FieldText::AppendExact(out, table.Value(row, FieldIndex(field)));
        return out;
    }

    definition::Definition satellite_;
    std::vector<std::vector<std::uint8_t>> frames_;
    definition::FrameParser parser_;
};

// Frame 0 is housekeeping, 1 whole-orbit, 2 a message, 3 an unknown kind
// of bytes: the fields of the other kinds are absent, never 0.
TEST_F(SatelliteTableTest, KeepsEveryBeaconsValuesAndAbsentFieldsAbsent) {
    // One slot per channel in every row.
    SatelliteTable table(satellite_.channels.size());
    for (std::size_t i = 0; i < 4; ++i) {
        // Each reception text ends in its frame index, e.g. "2026-12-13 10:00:03" for row 3.
        AddFrame(table, i, "2026-12-13 10:00:0" + std::to_string(i));
    }
    ASSERT_EQ(table.Size(), 4u);
    struct Case {
        std::size_t row;
        const char* field;
        Kind kind;
        const char* text;
    };
    // Each beacon's own fields are present with their kind. Fields of the other beacon kinds are
    // Absent, with empty text.
    const Case cases[] = {
        {0, "batt_voltage", Kind::Float, "7.412"},
        {0, "batt_current", Kind::Integer, "-350"},
        {0, "heater", Kind::Boolean, "true"},
        {0, "mode_name", Kind::Text, "nominal"},
        {0, "wod_sequence", Kind::Absent, ""},
        {1, "batt_voltage", Kind::Absent, ""},
        {1, "wod_uptime", Kind::Integer, "259217"},
        {1, "repeater_2", Kind::Text, "WIDE2 "},
        {2, "message", Kind::Text, "Hello from orbit \xE2\x80\x94 73 \xE2\x9C\x93"},
        {2, "wod_uptime", Kind::Absent, ""},
        {3, "unknown_bytes", Kind::Bytes, "0102030405"},
        {3, "mode_name", Kind::Absent, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.field);
        EXPECT_EQ(table.Value(c.row, FieldIndex(c.field)).kind, c.kind);
        EXPECT_EQ(Text(table, c.row, c.field), c.text);
    }
    EXPECT_EQ(table.RxText(3), "2026-12-13 10:00:03");
    // The table also keeps the raw bytes of each frame.
    EXPECT_EQ(table.Frame(1).size(), frames_[1].size());
}

// Texts live in the table, not in the parser that has moved on.
TEST_F(SatelliteTableTest, TextsOutliveTheParsersNextFrame) {
    SatelliteTable table(satellite_.channels.size());
    AddFrame(table, 2);
    // The parser moves on to frame 0, yet the message read from frame 2 must be unchanged in the
    // table.
    ASSERT_TRUE(parser_.Parse(frames_[0]));
    EXPECT_EQ(Text(table, 0, "message"), "Hello from orbit \xE2\x80\x94 73 \xE2\x9C\x93");
}

TEST_F(SatelliteTableTest, ChartSeriesHasGapsWhereBeaconsLackTheField) {
    SatelliteTable table(satellite_.channels.size());
    for (std::size_t i = 0; i < 6; ++i) {
        AddFrame(table, i);
    }
    // One number per row; NaN marks the beacons without the field, so a chart leaves gaps there.
    const std::vector<double> volts = table.Numbers(FieldIndex("batt_voltage"));
    ASSERT_EQ(volts.size(), 6u);
    EXPECT_DOUBLE_EQ(volts[0], 7.412);
    EXPECT_TRUE(std::isnan(volts[1]));
    EXPECT_TRUE(std::isnan(volts[2]));
    EXPECT_TRUE(std::isnan(volts[3]));
    EXPECT_DOUBLE_EQ(volts[4], 8.2);
    EXPECT_DOUBLE_EQ(volts[5], 6.0);
    // Booleans chart as 1.0 and 0.0.
    const std::vector<double> heater = table.Numbers(FieldIndex("heater"));
    EXPECT_EQ(heater[0], 1.0);
    EXPECT_EQ(heater[4], 0.0);
    // A boolean field counts as numeric; text and bytes do not.
    EXPECT_TRUE(table.HasNumbers(FieldIndex("safe_mode")));
    EXPECT_FALSE(table.HasNumbers(FieldIndex("message")));
    EXPECT_FALSE(table.HasNumbers(FieldIndex("unknown_bytes")));
}

TEST_F(SatelliteTableTest, AFullTableLeavesOutTheNewestOrDropsTheOldest) {
    struct Case {
        SatelliteTable::Overflow overflow;
        const char* firstRx;
        std::uint64_t dropped;
    };
    // Both modes leave out 2 of 5 frames in a table of 3. LeaveOutNewest keeps frames 0 to 2 and
    // drops none. DropOldest keeps frames 2 to 4 and drops 0 and 1, so its first row is frame 2.
    for (const Case& c : {Case{SatelliteTable::Overflow::LeaveOutNewest, "0", 0},
                          Case{SatelliteTable::Overflow::DropOldest, "2", 2}}) {
        SatelliteTable table(satellite_.channels.size(), 3);
        // The overflow mode is set by Reset, before any row is added.
        table.Reset(c.overflow);
        for (std::size_t i = 0; i < 5; ++i) {
            AddFrame(table, i, std::to_string(i));
        }
        EXPECT_EQ(table.Size(), 3u);
        EXPECT_EQ(table.LeftOut(), 2u);
        EXPECT_EQ(table.Dropped(), c.dropped);
        EXPECT_EQ(table.RxText(0), c.firstRx);
        // Row 0 is frame 0, a housekeeping beacon with a voltage, when the newest are left out.
        // When the oldest are dropped it is frame 2, the message, without one.
        EXPECT_EQ(table.Value(0, FieldIndex("batt_voltage")).Present(), c.dropped == 0);
        // Dropping, row 1 reuses the storage of frame 0, a housekeeping
        // beacon; it holds frame 3's fields alone.
        EXPECT_FALSE(table.Value(1, FieldIndex("batt_voltage")).Present());
        // Reset without a mode empties the rows and clears the counts.
        table.Reset();
        EXPECT_TRUE(table.Empty());
        EXPECT_EQ(table.LeftOut(), 0u);
    }
}

}  // namespace
}  // namespace orvanta::app
