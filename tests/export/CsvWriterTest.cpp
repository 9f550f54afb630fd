// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "BeaconBuilder.h"
#include "TestBytes.h"
#include "decode/RecordTableSink.h"
#include "export/CsvWriter.h"
#include "export/JsonText.h"
#include "export/NumberTextCache.h"
#include "export/ValueText.h"

namespace orvanta {
namespace {

// Flushes before reading the stream so that text still held by the writer is included. The
// separator is the decimal mark, while the columns stay split by ';'.
std::string Csv(const RecordTable& table, std::string separator = ".") {
    std::ostringstream out;
    CsvWriter writer(out, std::move(separator));
    writer.WriteTable(table);
    writer.Flush();
    return out.str();
}

// An empty table still writes its header, so exactly one CRLF line comes back.
TEST(CsvWriterTest, HeaderIsTheCaptionsEachFollowedBySemicolon) {
    const auto lines = test::CrLfLines(Csv(RecordTable()));
    ASSERT_EQ(lines.size(), 1u);
    const std::string& h = lines[0];
    EXPECT_EQ(h.rfind("abs SD log block;SD Offset Events;", 0), 0u);
    EXPECT_TRUE(h.ends_with(";ADCS load fail;ADCS Img pkts;"));
    // 76 semicolons: one after each caption, the last one included.
    EXPECT_EQ(std::count(h.begin(), h.end(), ';'), 76);
    EXPECT_NE(h.find(";ADCS errMask;"), std::string::npos);
}

TEST(CsvWriterTest, OneLinePerRecordWithValuesInTheGeneralForm) {
    RecordTable table;
    RecordTableSink sink(table);
    tools::BeaconBuilder b;
    // Puts a byte, a 16-bit integer and a 32-bit float into one frame, which is then fed 17 times.
    b.Byte(83, 193).Int16(67, -10).Float32(177, 1e-7f);
    for (int i = 0; i < 17; ++i) {
        sink.OnBeacon(b.Frame(), "");
    }
    const auto lines = test::CrLfLines(Csv(table, ","));
    // 17 records plus the header give 18 lines.
    ASSERT_EQ(lines.size(), 18u);
    const std::string& line = lines[1];
    // A record line has the header's shape, with one ';' after each of the 76 values.
    EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 76);
    EXPECT_TRUE(line.ends_with(";"));
    EXPECT_NE(line.find(";-10;"), std::string::npos);
    // With "," as the decimal mark, a fractional value carries a comma inside its column while the
    // columns stay split by ';'.
    EXPECT_NE(line.find(";4,99677;"), std::string::npos);
    // 1e-7f is not exactly 1e-7; widened to double and shown with 14 significant digits, it keeps
    // the float's own error.
    EXPECT_NE(line.find(";1,0000000116861e-07;"), std::string::npos);
}

TEST(CsvWriterTest, LeadingColumnsAreQuotedOnlyWhenNeeded) {
    std::ostringstream out;
    CsvWriter writer(out);
    const std::string_view lead[] = {"1", "/logs/a;b.kss", "say \"hi\""};
    // The leading columns come before the record's values. A column holding ';' or '"' is quoted,
    // with each inner quote doubled, while "1" stays bare.
    writer.WriteRecord(BeaconRecord{}, lead);
    writer.Flush();
    EXPECT_EQ(out.str().rfind("1;\"/logs/a;b.kss\";\"say \"\"hi\"\"\";0;0;", 0), 0u);
}

// The number writer takes short cuts per channel (a table of byte texts,
// a remembered text, plain integer digits for counters); whatever a record
// holds, in whichever channel, the text must be the one the full
// conversion writes.
TEST(CsvWriterTest, NumberShortCutsWriteWhatTheFullConversionWrites) {
    // Values at the edges the short cuts may handle: signed zeros, integers at and past the byte
    // and 32-bit ranges, 1e15 against 1e16, halves beside byte values, a tiny value, NaN and both
    // infinities.
    const double values[] = {0.0,
                             -0.0,
                             7.0,
                             -7.0,
                             2.5,
                             -2.5,
                             1e15,
                             -1e15,
                             1e16,
                             999999999999999.0,
                             4294967295.0,
                             -2147483648.0,
                             0.25,
                             193.0,
                             255.0,
                             255.5,
                             256.0,
                             -128.0,
                             -128.5,
                             -129.0,
                             1e-7,
                             -1.2345678901234567e-300,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    // Both number writers run through the cache; the expected text comes from calling the format
    // directly, so any short cut must match it exactly.
    for (const auto format : {&ValueText::WriteGeneral, &JsonText::WriteNumber}) {
        NumberTextCache numbers(format);
        for (int pass = 0; pass < 2; ++pass) {  // the second pass reads remembered texts
            for (double value : values) {
                NumberTextCache::Values record;
                // The same value fills every channel, so each channel's own short cut meets every
                // value.
                record.fill(value);
                std::string expected;
                for (std::size_t channel = 0; channel < record.size(); ++channel) {
                    char text[NumberTextCache::MaxText + 1] = {};
                    // format writes into the zeroed buffer, and its result marks the text's end;
                    // each text is followed by the ", " that WriteAll is also given.
                    expected.append(text, format(text, value)).append(", ");
                }
                // AllRoom holds a whole record's texts; WriteAll returns the end of what it wrote,
                // and the string is cut there.
                std::string written(NumberTextCache::AllRoom, '\0');
                written.resize(static_cast<std::size_t>(
                    numbers.WriteAll(written.data(), record, ", ") - written.data()));
                ASSERT_EQ(written, expected) << "value " << value << ", pass " << pass;
            }
        }
    }
}

// Far more values than the cache holds, each read several times in
// between others: texts that move aside or are replaced must never be
// given for another value.
TEST(CsvWriterTest, RememberedNumberTextsStayTrueWhenTheCacheOverflows) {
    // 7919 shares no factor with 50000, so i * 7919 % 50000 visits each of 0..49999 once per
    // round; the largest product, 49999 * 7919, still fits an int. The rounds scale by different
    // factors, so old and new values mix.
    NumberTextCache numbers(&ValueText::WriteGeneral);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50000; ++i) {
            const double value = (i * 7919 % 50000) * 0.064 * (round + 1) / 3;
            // Whether it comes from the cache or is made afresh, the text must equal the uncached
            // general form with '.'.
            ASSERT_EQ(numbers.Text(value), ValueText::General(value, ".")) << value;
        }
    }
}

}  // namespace
}  // namespace orvanta
