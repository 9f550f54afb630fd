// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/LimitsLoader.h"

namespace orvanta::app {
namespace {

namespace fs = std::filesystem;

// The channel index passed to Table.For, where the "[abs SD log block]" section's limits are
// expected.
constexpr std::size_t kAbsSdLogBlock = 0;

struct Folders {
    Folders() {
        std::string pattern = (fs::temp_directory_path() / "orvanta-limits-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place and returns the same buffer, which becomes root.
        root = ::mkdtemp(pattern.data());
        program = root / "bin";
        user = root / "config";
        fs::create_directories(program);
        fs::create_directories(user);
    }
    // Removing the tree in the destructor lets each loop case build a fresh Folders without
    // leftovers.
    ~Folders() { fs::remove_all(root); }
    static void Write(const fs::path& file, const std::string& text) {
        // Binary mode writes the text byte for byte, with no newline translation.
        std::ofstream(file, std::ios::binary) << text;
    }
    fs::path root;
    fs::path program;
    fs::path user;
};

const std::string kRedHigh150 = "[abs SD log block]\nred_high = 150\n";
const std::string kRedHigh900 = "[abs SD log block]\nred_high = 900\n";

// Gives an empty optional both when the channel has no entry and when its entry sets no red_high.
std::optional<double> RedHigh(const LimitsLoader::Result& r) {
    const ChannelLimits* l = r.Table.For(kAbsSdLogBlock);
    return l != nullptr ? l->RedHigh : std::nullopt;
}

TEST(LimitsLoaderTest, BesideTheProgramFirstThenTheUsersFolder) {
    struct Case {
        const char* name;
        const std::string* program;  // the file beside the program, if any
        const std::string* user;     // the one in the user's folder, if any
        std::optional<double> redHigh;
        bool fromProgram;
    };
    // With both files present the program folder's wins: 150, not 900.
    const Case cases[] = {
        {"both", &kRedHigh150, &kRedHigh900, 150, true},
        {"program only", &kRedHigh150, nullptr, 150, true},
        {"user only", nullptr, &kRedHigh900, 900, false},
    };
    for (const Case& c : cases) {
        Folders f;
        if (c.program != nullptr) {
            Folders::Write(f.program / "limits.ini", *c.program);
        }
        if (c.user != nullptr) {
            Folders::Write(f.user / "limits.ini", *c.user);
        }
        const auto r = LimitsLoader::Load(f.program, f.user);
        EXPECT_EQ(RedHigh(r), c.redHigh) << c.name;
        // File names the file actually read, so the operator can tell which copy applied.
        EXPECT_EQ(r.File, (c.fromProgram ? f.program : f.user) / "limits.ini") << c.name;
        EXPECT_EQ(r.Problem, "") << c.name;
    }
}

TEST(LimitsLoaderTest, NoFileMeansNoLimitsAndNothingToSay) {
    Folders f;
    const auto r = LimitsLoader::Load(f.program, f.user);
    EXPECT_TRUE(r.File.empty());
    EXPECT_EQ(r.Problem, "");
    EXPECT_EQ(r.Table.For(kAbsSdLogBlock), nullptr);
    // With no file beside the program and an empty second folder, Locate finds nothing.
    EXPECT_TRUE(LimitsLoader::Locate(f.program, "").empty());
}

// An unsound file beside the program is not passed over for the user's:
// the operator is told, and no limits apply at all.
TEST(LimitsLoaderTest, AnUnsoundFileGivesNoLimitsAndNamesFileAndLine) {
    Folders f;
    Folders::Write(f.program / "limits.ini", kRedHigh150 + "[CDH Batt Volt]\nred_low = 6,5\n");
    Folders::Write(f.user / "limits.ini", kRedHigh900);
    const auto r = LimitsLoader::Load(f.program, f.user);
    // The valid first section is discarded too: the whole file is refused, and the user's file is
    // not tried.
    EXPECT_EQ(r.Table.For(kAbsSdLogBlock), nullptr);
    EXPECT_EQ(r.Problem, (f.program / "limits.ini").string() +
                             ": line 4: \"6,5\" is not a number; no limits apply");
}

TEST(LimitsLoaderTest, OnlyARegularFileIsRead) {
    Folders f;
    const fs::path fifo = f.program / "limits.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading would block until a writer appears, so Load must check the file's
    // kind before opening it.
    auto r = LimitsLoader::Load(f.program, f.user);  // must not wait for a writer
    EXPECT_EQ(r.Problem, fifo.string() + ": not a regular file; no limits apply");
    fs::remove(fifo);
    // With the FIFO gone the user's folder is tried, and a directory there is refused the same
    // way.
    fs::create_directory(f.user / "limits.ini");
    r = LimitsLoader::Load(f.program, f.user);
    EXPECT_EQ(r.Problem,
              (f.user / "limits.ini").string() + ": not a regular file; no limits apply");
}

}  // namespace
}  // namespace orvanta::app
