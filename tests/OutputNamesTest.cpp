/*
 * Checks how OutputNames builds an export's path from a log's path: the report takes ".tlm" and
 * the CSV ".csv" in place of the file name's last extension. A path that already bears the
 * export's own extension is refused with an ExportError that carries that path.
 */
#include <gtest/gtest.h>

#include "export/ExportError.h"
#include "export/OutputNames.h"

namespace orvanta {
namespace {

TEST(OutputNamesTest, ExtensionOfTheFileNameIsReplaced) {
    // Only a dot in the last path component counts: "my.logs" keeps its dot, a name without any
    // dot gains ".tlm", and "/logs/.kss" is treated as an extension alone, giving "/logs/.tlm".
    const std::pair<const char*, const char*> cases[] = {
        {"/logs/pass1.kss", "/logs/pass1.tlm"},
        {"/home/op/my.logs/pass1.kss", "/home/op/my.logs/pass1.tlm"},
        {"/home/op/my.logs/pass1", "/home/op/my.logs/pass1.tlm"},
        {"pass.2018.kss", "pass.2018.tlm"},
        {"/logs/.kss", "/logs/.tlm"},
        {"/logs/pass1.txt", "/logs/pass1.tlm"},
        {"relative/a.b/c", "relative/a.b/c.tlm"},
    };
    for (const auto& [input, report] : cases) {
        EXPECT_EQ(OutputNames::ReportPath(input), report) << input;
    }
    EXPECT_EQ(OutputNames::CsvPath("/home/op/my.logs/pass1.kss"), "/home/op/my.logs/pass1.csv");
}

TEST(OutputNamesTest, AnExportNeverNamesItsOwnLog) {
    // A log ending in the export's own extension would be written over by it, so both calls throw;
    // a ".tlm" log is accepted for the CSV, whose extension differs.
    EXPECT_THROW(OutputNames::ReportPath("/logs/pass1.tlm"), ExportError);
    EXPECT_THROW(OutputNames::CsvPath("/logs/pass1.csv"), ExportError);
    EXPECT_EQ(OutputNames::CsvPath("/logs/pass1.tlm"), "/logs/pass1.csv");
    try {
        OutputNames::CsvPath("/logs/pass1.csv");
    } catch (const ExportError& e) {
        EXPECT_EQ(e.Path(), "/logs/pass1.csv");
        EXPECT_NE(std::string(e.what()).find("/logs/pass1.csv"), std::string::npos);
    }
}

}  // namespace
}  // namespace orvanta
