// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SmallFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestBytes.h"
#include "settings/ReadableFile.h"
#include "settings/SettingsFile.h"
#include "settings/Trim.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

// Binary mode writes the bytes unchanged; the temporary stream is closed before the statement
// ends.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(SmallFileTest, ReadsARegularFileWithinItsBound) {
    test::TempDir dir;
    WriteFile(dir / "small.ini", "a = 1\n");
    WriteFile(dir / "exact", std::string(100, 'x'));
    WriteFile(dir / "longer", std::string(101, 'x'));
    // Without a bound, Read uses SmallFile::MaxBytes. A file of exactly the bound, here 100 bytes,
    // is still read whole.
    EXPECT_EQ(SmallFile::Read(dir / "small.ini"), "a = 1\n");
    EXPECT_EQ(SmallFile::Read(dir / "exact", 100), std::string(100, 'x'));

    // For a 101-byte file and a bound of 100, Text holds the first 100 bytes and Cut is true. For
    // exactly 100 bytes Cut is false, so Cut means bytes lie beyond the bound, not that the bound
    // was reached.
    const SmallFile::Head head = SmallFile::ReadHead(dir / "longer", 100);
    EXPECT_EQ(head.Text, std::string(100, 'x'));
    EXPECT_TRUE(head.Cut);
    EXPECT_FALSE(SmallFile::ReadHead(dir / "exact", 100).Cut);
    try {
        SmallFile::Read(dir / "longer", 100);
        ADD_FAILURE() << "a file beyond its bound was read";
    } catch (const FileError& e) {
        // Reason states the bound in bytes, while what() adds the path and ": " in front of the
        // reason.
        EXPECT_EQ(e.Reason(), "larger than 100 bytes");
    }
    WriteFile(dir / "big", std::string(SmallFile::MaxBytes + 1, '#'));
    try {
        SmallFile::Read(dir / "big");
        ADD_FAILURE() << "a file beyond 1 MiB was read";
    } catch (const FileError& e) {
        // At the default bound the reason is phrased in MiB instead of bytes.
        EXPECT_EQ(std::string(e.what()), (dir / "big").string() + ": larger than 1 MiB");
    }
}

// Each refusal names the file and says why; none waits on a FIFO without a
// writer.
TEST(SmallFileTest, RefusesWhatIsNoRegularFileWithTheReason) {
    test::TempDir dir;
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "gone", dir / "dangling");
    struct Case {
        fs::path file;
        std::string reason;
        bool notRegular;
        bool missing;
    };
    // A missing file, a dangling symlink and a path under a missing folder all throw FileMissing.
    // A folder throws NotRegular with the system's text, while a FIFO and a device throw
    // NotRegular with "not a regular file".
    const Case cases[] = {
        {dir / "none", "No such file or directory", false, true},
        {dir / "dangling", "No such file or directory", false, true},
        {dir / "folder", "Is a directory", true, false},
        {dir / "fifo", "not a regular file", true, false},
        {"/dev/zero", "not a regular file", true, false},
        {dir / "none" / "x", "No such file or directory", false, true},
    };
    // Only NotRegular and FileMissing are caught. Reading without an exception is reported by
    // ADD_FAILURE, and any other exception escapes and fails the test.
    for (const Case& c : cases) {
        try {
            SmallFile::Read(c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const SmallFile::NotRegular& e) {
            EXPECT_TRUE(c.notRegular) << c.file;
            EXPECT_EQ(e.Path(), c.file.string());
            EXPECT_EQ(e.Reason(), c.reason);
        } catch (const FileMissing& e) {
            EXPECT_TRUE(c.missing) << c.file;
            EXPECT_EQ(e.Reason(), c.reason);
        }
    }
}

// Find returns an empty path when neither folder has the name. The user's folder is used only when
// the program folder has no entry, and an entry beside the program wins even as a dangling
// symlink.
TEST(SettingsFileTest, BesideTheProgramElseTheUsersFolder) {
    test::TempDir dir;
    const fs::path program = dir / "bin", user = dir / "config";
    fs::create_directories(program);
    fs::create_directories(user);
    EXPECT_EQ(SettingsFile::Find("conf.ini", program, user), fs::path());
    WriteFile(user / "conf.ini", "");
    EXPECT_EQ(SettingsFile::Find("conf.ini", program, user), user / "conf.ini");
    // A dangling link beside the program is the operator's file still.
    fs::create_symlink(dir / "gone.ini", program / "conf.ini");
    EXPECT_EQ(SettingsFile::Find("conf.ini", program, user), program / "conf.ini");
    EXPECT_EQ(SettingsFile::Find("limits.ini", program, user), fs::path());
    // Unknown folders are never the current one.
    EXPECT_EQ(SettingsFile::Find("conf.ini", "", ""), fs::path());
}

// Trim strips spaces, tabs, CR and LF from both ends; a vertical tab is kept, and so is anything
// behind it.
TEST(TrimTest, OneSetOfBlanksAtEitherEnd) {
    const struct {
        std::string_view text;
        std::string_view trimmed;
    } cases[] = {
        {"  a b  ", "a b"}, {"\ta\t", "a"}, {"a\r", "a"}, {"\r\n x \n", "x"},
        {" \t\r\n", ""},    {"", ""},       {"a", "a"},   {"\v a", "\v a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trim(c.text), c.trimmed) << c.text;
    }
}

}  // namespace
}  // namespace orvanta
