// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>

#include "BeaconBuilder.h"
#include "TestBytes.h"
#include "decode/RecordTableSink.h"
#include "export/CsvWriter.h"

namespace orvanta {
namespace {

// Tests the CSV export: the header is every caption followed by a semicolon, each record gives one
// line of values written with the chosen decimal separator, and leading columns are quoted only
// when their text needs it. Csv writes a whole table through one CsvWriter into a string, flushing
// before it takes the text; the separator defaults to ".".
std::string Csv(const RecordTable& table, std::string separator = ".") {
    std::ostringstream out;
    CsvWriter writer(out, std::move(separator));
    writer.WriteTable(table);
    writer.Flush();
    return out.str();
}

TEST(CsvWriterTest, HeaderIsTheCaptionsEachFollowedBySemicolon) {
    // An empty table still gives exactly the header line.
    const auto lines = test::CrLfLines(Csv(RecordTable()));
    ASSERT_EQ(lines.size(), 1u);
    const std::string& h = lines[0];
    EXPECT_EQ(h.rfind("abs SD log block;SD Offset Events;", 0), 0u);
    EXPECT_TRUE(h.ends_with(";ADCS load fail;ADCS Img pkts;"));
    // 76 semicolons, since each of the 76 captions is closed by one, the last included.
    EXPECT_EQ(std::count(h.begin(), h.end(), ';'), 76);
    EXPECT_NE(h.find(";ADCS errMask;"), std::string::npos);
}

TEST(CsvWriterTest, OneLinePerRecordWithValuesInTheGeneralForm) {
    RecordTable table;
    RecordTableSink sink(table);
    tools::BeaconBuilder b;
    b.Byte(83, 193).Int16(67, -10).Float32(177, 1e-7f);
    for (int i = 0; i < 17; ++i) {
        sink.OnBeacon(b.Frame(), "");
    }
    // Passing "," as the separator makes decimals show with a comma, as in "4,99677".
    const auto lines = test::CrLfLines(Csv(table, ","));
    // One header line plus one line for each of the 17 beacons fed to the sink.
    ASSERT_EQ(lines.size(), 18u);
    const std::string& line = lines[1];
    EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 76);
    EXPECT_TRUE(line.ends_with(";"));
    EXPECT_NE(line.find(";-10;"), std::string::npos);
    EXPECT_NE(line.find(";4,99677;"), std::string::npos);
    // The float 1e-7f is written as its exact single-precision value, 1.0000000116861e-07, here
    // with the comma separator.
    EXPECT_NE(line.find(";1,0000000116861e-07;"), std::string::npos);
}

TEST(CsvWriterTest, LeadingColumnsAreQuotedOnlyWhenNeeded) {
    std::ostringstream out;
    CsvWriter writer(out);
    const std::string_view lead[] = {"1", "/logs/a;b.kss", "say \"hi\""};
    writer.WriteRecord(BeaconRecord{}, lead);
    writer.Flush();
    // "1" stays plain; the path holding a semicolon is quoted; the quoted text has its inner
    // quotes doubled; then the default record's values follow, starting 0;0.
    EXPECT_EQ(out.str().rfind("1;\"/logs/a;b.kss\";\"say \"\"hi\"\"\";0;0;", 0), 0u);
}

}  // namespace
}  // namespace orvanta
