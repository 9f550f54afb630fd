// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "export/OutputNames.h"

namespace orvanta {
namespace {

// Only the file name's last dot counts, so a dot in a folder is kept, and a name without a dot
// gets .tlm added. "/logs/.kss" counts .kss as its extension.
TEST(OutputNamesTest, ExtensionOfTheFileNameIsReplaced) {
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

// A name can be the log's own; the writers' LogGuard keeps the log whole.
TEST(OutputNamesTest, AnExportCanNameItsOwnLog) {
    // A name that already has the target extension comes back unchanged, as the log's own path.
    EXPECT_EQ(OutputNames::ReportPath("/logs/pass1.tlm"), "/logs/pass1.tlm");
    EXPECT_EQ(OutputNames::CsvPath("/logs/pass1.csv"), "/logs/pass1.csv");
    EXPECT_EQ(OutputNames::CsvPath("/logs/pass1.tlm"), "/logs/pass1.csv");
}

// PictureName keeps only the file name, drops its extension and adds a lower-case .bmp, whatever
// case the original used.
TEST(OutputNamesTest, PictureNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"/logs/pass1.kss", "pass1.bmp"}, {"/logs/kss_pass.kss", "bmp_pass.bmp"},
        {"/logs/PASS1.KSS", "PASS1.bmp"}, {"/logs/pass1.txt", "pass1.bmp"},
        {"/logs/pass1", "pass1.bmp"},     {"/data/kss/pass1.kss", "pass1.bmp"},
        {"/logs/pass1.BMP", "pass1.bmp"}, {"/logs/old.bmp", "old.bmp"},
    };
    for (const auto& [input, name] : cases) {
        EXPECT_EQ(OutputNames::PictureName(input), name) << input;
    }
    // The folder is a plain prefix, used as given.
    EXPECT_EQ(OutputNames::PicturePath("/shots/", "/logs/kss/pass1.kss"), "/shots/pass1.bmp");
    // The prefix is joined as plain text, so "kss-" becomes the start of the file name.
    EXPECT_EQ(OutputNames::PicturePath("/shots/kss-", "/logs/pass1.kss"), "/shots/kss-pass1.bmp");
    // A .bmp log inside the picture folder names itself.
    EXPECT_EQ(OutputNames::PicturePath("/logs/", "/logs/old.bmp"), "/logs/old.bmp");
}

}  // namespace
}  // namespace orvanta
