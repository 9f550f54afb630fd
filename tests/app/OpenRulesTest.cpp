// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/FileSelection.h"
#include "app/OpenCommand.h"

namespace orvanta::app {
namespace {

// SummaryText's second argument counts beacons beyond the window's records; with zero the tail
// after the semicolon is left off.
TEST(OpenCommandTest, SummaryNamesTheBeaconsLeftOutOfTheWindow) {
    ReadingSummary summary;
    ReadingReport report;
    report.Beacons = 17;
    report.TimeStamps = 3;
    report.OtherFrames = 2;
    summary.Add(report);
    // AddUnreadFile adds one to the files-not-read count that appears last in the list.
    summary.AddUnreadFile();
    EXPECT_EQ(OpenCommand::SummaryText(summary, 0),
              QStringLiteral("17 beacons, 3 time stamps, 2 other frames, 1 file not read"));
    EXPECT_EQ(OpenCommand::SummaryText(summary, 4),
              QStringLiteral("17 beacons, 3 time stamps, 2 other frames, 1 file not read; 4 more "
                             "left out beyond the window's records (orvanta-decode decodes them "
                             "all)"));
}

// The open dialog's file-name field: what it shows for a selection reads
// back as the same names.
TEST(FileSelectionTest, TypedNamesOneOrSeveralQuoted) {
    // Quoted names need not be separated by blanks, an unclosed last quote still yields its name,
    // and empty quotes are dropped. Unquoted text is trimmed and kept whole, inner blank included.
    const std::pair<QString, QStringList> cases[] = {
        {"pass.kss", {"pass.kss"}},
        {"  my pass.kss ", {"my pass.kss"}},
        {"/logs/a.kss", {"/logs/a.kss"}},
        {"\"a.kss\" \"b c.kss\"", {"a.kss", "b c.kss"}},
        {"\"a.kss\"\"b.kss\"", {"a.kss", "b.kss"}},
        {"\"a.kss\" \"b.kss", {"a.kss", "b.kss"}},
        {"\"\" \"a.kss\"", {"a.kss"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& [text, names] : cases) {
        EXPECT_EQ(FileSelection::TypedNames(text), names) << text.toStdString();
    }
    // NamesText must produce text that TypedNames reads back as the same list, one name or
    // several.
    for (const QStringList& names : {QStringList{"a.kss"}, QStringList{"my pass.kss", "b.kss"}}) {
        EXPECT_EQ(FileSelection::TypedNames(FileSelection::NamesText(names)), names);
    }
}

TEST(FileSelectionTest, ReadingOrderIgnoresCase) {
    EXPECT_EQ(FileSelection::ReadingOrder({"/l/b.kss", "/l/A.kss", "/l/c.kss"}),
              (QStringList{"/l/A.kss", "/l/b.kss", "/l/c.kss"}));
    // "/l//x.kss" sorts before "/l/a.kss" because the whole paths are compared and '/' comes
    // before 'a'; the doubled slash is kept as given.
    EXPECT_EQ(FileSelection::ReadingOrder({"/l//x.kss", "/l/a.kss"}),
              (QStringList{"/l//x.kss", "/l/a.kss"}));
}

TEST(FileSelectionTest, ResultIsFolderThenNamesNulSeparated) {
    EXPECT_EQ(FileSelection::ResultLength({}), 0);
    // A single file gives its whole path and one NUL: 11 + 1 = 12.
    EXPECT_EQ(FileSelection::ResultLength({"/logs/a.kss"}), 12);
    // "/logs" NUL "a.kss" NUL "bb.kss" NUL NUL
    EXPECT_EQ(FileSelection::ResultLength({"/logs/a.kss", "/logs/bb.kss"}), 5 + 6 + 7 + 2);

    // Two files whose result takes exactly the limit fit; one character more does not.
    const QString folder = QStringLiteral("/logs");
    // Each path is 5 + 1 + 1019 = 1025 characters, and the result is 5 + (1019 + 1) × 2 + 2 =
    // 2047.
    const int nameLength = (FileSelection::ResultLimit - 5 - 2) / 2 - 1;  // 1019
    const QString a = folder + "/" + QString(nameLength, 'a');
    const QString b = folder + "/" + QString(nameLength, 'b');
    EXPECT_EQ(FileSelection::ResultLength({a, b}), 2047);
    // Adding one character makes 2048, which still fits.
    EXPECT_TRUE(FileSelection::Fits({a, b + "b"}));
    // Adding another makes 2049, one past what Fits admits.
    EXPECT_FALSE(FileSelection::Fits({a + "a", b + "b"}));
}

}  // namespace
}  // namespace orvanta::app
