// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>

#include "TestBytes.h"
#include "export/TlmReport.h"
#include "model/ChannelCatalogue.h"
#include "model/Error.h"

namespace orvanta {
namespace {

// Builds one entry per catalogue channel, in catalogue order. Each entry has the channel's caption
// and unit and the value "0", so the report sees a complete beacon.
std::vector<TlmEntry> CatalogueEntries() {
    std::vector<TlmEntry> entries;
    for (const Channel& c : ChannelCatalogue::All()) {
        entries.push_back({std::string(c.Caption), "0", std::string(c.Unit)});
    }
    return entries;
}

// PadRight adds spaces up to the width. Text already as wide or wider comes back unchanged, so a
// value is never truncated.
TEST(TlmReportTest, PadRightNeverCuts) {
    EXPECT_EQ(TlmReport::PadRight("ab", 5), "ab   ");
    EXPECT_EQ(TlmReport::PadRight("abcde", 5), "abcde");
    EXPECT_EQ(TlmReport::PadRight("abcdefg", 5), "abcdefg");
    EXPECT_EQ(TlmReport::PadRight("", 3), "   ");
}

// The report has the notice, a rule of 56 '=', a blank line, then rows of two entries: entries 2k
// and 2k+1 on row k. Entry 74 therefore sits on the left of the last row. Lines end in CR LF. A
// normal row is 76 characters; an 11-character value widens its row and pushes the right column
// along.
TEST(TlmReportTest, LayoutOfTheReport) {
    auto entries = CatalogueEntries();
    entries[0].ValueText = "1234";
    entries[74].ValueText = "-2147483648";  // 11 characters: written in full
    std::ostringstream out;
    TlmReport::WriteTlmReport(out, entries);
    const auto lines = test::CrLfLines(out.str());

    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[0], TlmReport::Notice);
    EXPECT_EQ(lines[1], std::string(56, '='));
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3],
              "abs SD log block         1234        |  SD Offset Events         0          ");
    EXPECT_EQ(lines[3].size(), 76u);
    EXPECT_EQ(lines[11],
              "SC Mode                  0           |  Radio Temp               0     C    ");
    EXPECT_EQ(lines[32],
              "ADCS errMask             0           |  ADCS CPU Temp            0     C    ");
    EXPECT_EQ(lines[40],
              "ADCS load fail           -2147483648      |  ADCS Img pkts            0          ");
}

// Dropping one entry must make WriteTlmReport throw before it writes anything, so the stream stays
// empty.
TEST(TlmReportTest, RefusesAnIncompleteBeacon) {
    std::ostringstream out;
    auto entries = CatalogueEntries();
    entries.pop_back();
    EXPECT_THROW(TlmReport::WriteTlmReport(out, entries), Error);
    EXPECT_TRUE(out.str().empty());
}

// EntriesFor picks each channel's display rule and uses the given decimal separator. Channel 24
// takes two decimals (4.99677 gives "5,00"), channel 38 on/off, and channel 59 rounds to an
// integer.
TEST(TlmReportTest, EntriesOfARecordUseTheDisplayRules) {
    BeaconRecord r;
    r.Values[24] = 4.99677;
    r.Values[38] = 1;
    r.Values[59] = 23.45;
    const auto entries = TlmReport::EntriesFor(r, ",");
    EXPECT_EQ(entries[24].ValueText, "5,00");
    EXPECT_EQ(entries[24].Unit, "V");
    EXPECT_EQ(entries[38].ValueText, "ON");
    EXPECT_EQ(entries[59].ValueText, "23");
    EXPECT_EQ(entries[58].Caption, "ADCS errMask");
}

}  // namespace
}  // namespace orvanta
