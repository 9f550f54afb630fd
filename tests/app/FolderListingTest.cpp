// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FolderListing.h"

namespace orvanta::app {
namespace {

// Patterns takes the text between the parentheses and splits it on blanks, dropping repeated and
// trailing ones; a filter with no parentheses, such as "*.hex", is its own single pattern.
TEST(FolderListing, PatternsAreThoseBetweenTheParentheses) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"Log Files (*.kss)", {"*.kss"}},
        {"SatNOGS Exports (*.csv *.txt)", {"*.csv", "*.txt"}},
        {"All Files (*)", {"*"}},
        {"Odd  (*.a  *.b )", {"*.a", "*.b"}},
        {"*.hex", {"*.hex"}},
    };
    for (const auto& [filter, patterns] : cases) {
        EXPECT_EQ(FolderListing::Patterns(filter), patterns) << filter;
    }
}

// Matches works on bytes: '*' takes any run, even an empty one, and '?' takes exactly one byte.
// "ab.b" fails "?.b" and "aXbX" fails "a*b*c" because the whole name must be used up; only ASCII
// letters compare without case.
TEST(FolderListing, NamesMatchPatternsByTheirBytes) {
    struct Case {
        const char* Name;
        const char* Pattern;
        bool Matches;
    };
    const std::vector<Case> cases = {
        {"pass1.kss", "*.kss", true},
        {"PASS1.KSS", "*.kss", true},
        {"caf\xe9.kss", "*.kss", true},
        {"pass1.kss.txt", "*.kss", false},
        {"kss", "*.kss", false},
        {".kss", "*.kss", true},
        {"noext", "*", true},
        {"", "*", true},
        {"a.b", "?.b", true},
        {"ab.b", "?.b", false},
        {"a.kss.kss", "*.kss", true},
        {"aXbXc", "a*b*c", true},
        {"aXbX", "a*b*c", false},
        {"\xc3\xa9.kss", "\xc3\x89.kss", false},  // only ASCII letters fold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderListing::Matches(c.Name, c.Pattern), c.Matches)
            << c.Name << " / " << c.Pattern;
    }
}

class FolderListingOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place in the string's own buffer, so pattern names the
        // created folder afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "folder-listing-XXXXXX").native();
        // The ASSERT in SetUp stops the test before any listing runs when no folder could be made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    // remove_all deletes the folder and everything the test made in it, symlink included.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The temporary stream is closed at the end of the statement, so the file is on disk before
    // List runs.
    void Touch(const std::string& name) { std::ofstream(folder_ + "/" + name) << "x"; }

    static std::vector<std::string> Names(const FolderListing::Result& result) {
        std::vector<std::string> names;
        for (const FolderListing::Entry& e : result.Entries) {
            // Folders get a trailing slash so the expected lists show kind and name in one string.
            names.push_back(e.Name + (e.Folder ? "/" : ""));
        }
        return names;
    }

    std::string folder_;
};

// Names in any encoding are listed; folders come first, hidden names never.
TEST_F(FolderListingOnDisk, ListsFoldersAndMatchingFilesOfAnyEncoding) {
    // The names include a byte that is not valid UTF-8, its UTF-8 counterpart, and a name starting
    // with a dot.
    for (const char* name :
         {"b.kss", "A.KSS", "caf\xe9.kss", "caf\xc3\xa9.kss", "notes.txt", ".hidden.kss"}) {
        Touch(name);
    }
    std::filesystem::create_directory(folder_ + "/z-folder");
    std::filesystem::create_directory(folder_ + "/old\xe9");
    // The link points at "gone", which does not exist, yet the expectations below list
    // dangling.kss as a file.
    std::filesystem::create_symlink(folder_ + "/gone", folder_ + "/dangling.kss");

    // Folders come first, then files, each in an order that agrees with ascending byte order of
    // the names.
    const std::vector<std::string> logs = {"old\xe9/",        "z-folder/",   "A.KSS",       "b.kss",
                                           "caf\xc3\xa9.kss", "caf\xe9.kss", "dangling.kss"};
    EXPECT_EQ(Names(FolderListing::List(folder_, {"*.kss"})), logs);
    const std::vector<std::string> texts = {"old\xe9/", "z-folder/", "notes.txt"};
    EXPECT_EQ(Names(FolderListing::List(folder_, {"*.csv", "*.txt"})), texts);
    // Even "*" gives 8: six visible files and two folders, because .hidden.kss is left out
    // whatever the pattern.
    EXPECT_EQ(FolderListing::List(folder_, {"*"}).Entries.size(), 8u);
}

TEST_F(FolderListingOnDisk, AFolderThatCannotBeListedSaysWhy) {
    const FolderListing::Result result = FolderListing::List(folder_ + "/missing", {"*"});
    EXPECT_TRUE(result.Entries.empty());
    // The failure is reported as text in Error rather than thrown, and it leaves no entries.
    EXPECT_FALSE(result.Error.empty());
}

}  // namespace
}  // namespace orvanta::app
