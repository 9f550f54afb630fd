// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/OwnExport.h"

namespace orvanta::app {
namespace {

// A defined satellite's report has no heading: only its lines of the
// satellite's fields, in their order, tell it apart.
TEST(OwnExportTest, AReportOfFieldsIsKnownByItsLines) {
    const OwnExport::Recogniser report = OwnExport::FieldLines({"a", "b", "c_d"});
    struct Case {
        const char* start;
        bool whole;
        bool own;
    };
    const std::vector<Case> cases = {
        {"a = 1\nc_d = 2 V\n", true, true}, {"b = x\n", true, true},
        {"a = 1\nc_d = 2", false, true},  // the look ends inside a line
        {"a = 1\nc_d = 2", true, false},  // a report ends every line
        {"b = 1\na = 2\n", true, false},    {"a = 1\na = 2\n", true, false},
        {"ab = 1\n", true, false},          {"a=1\n", true, false},
        {"c = 1\n", true, false},           {"a = 1\r\n\r\n", true, false},
        {"[a]\nb = 1\n", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(report(c.start, c.whole), c.own) << c.start;
    }
}

TEST(OwnExportTest, AHeadingIsTheFirstLinesWithTheirEnds) {
    EXPECT_EQ(OwnExport::Heading("t\r\n==\r\nx\r\n", 2), "t\r\n==\r\n");
    EXPECT_EQ(OwnExport::Heading("a;b;\r\n1;2;\r\n", 1), "a;b;\r\n");
    EXPECT_EQ(OwnExport::Heading("no end", 1), "no end");
    const OwnExport::Recogniser csv = OwnExport::BeginningWith("a;b;\r\n");
    EXPECT_TRUE(csv("a;b;\r\n9;9;\r\n", true));
    EXPECT_FALSE(csv("a;b;\n", true));
    EXPECT_FALSE(OwnExport::BeginningWith("")("anything", true));
}

}  // namespace
}  // namespace orvanta::app
