// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "settings/ConfigurationReader.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

// Makes a new, uniquely named folder under the system temp folder with mkdtemp, and removes it
// with everything in it when the test ends, so each test starts from an empty tree.
struct Scratch {
    Scratch() {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable
        // std::string buffer rather than a temporary.
        std::string pattern = (fs::temp_directory_path() / "orvanta-conf-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
    }
    ~Scratch() { fs::remove_all(root); }
    fs::path root;
};

// Seeds ImageFolder with "/default/" so a case can tell whether a line changed it; ScreenshotShown
// keeps Configuration's own default, which the cases expect to be true.
Configuration FromText(const std::string& text) {
    Configuration c;
    c.ImageFolder = "/default/";
    ConfigurationReader::Apply(text, c);
    return c;
}

// Recordings is fixed to "/recordings" so a test can check that RecordFolder defaults to it when
// no RECORD_PATH is given.
UserFolders Folders(const fs::path& program, const fs::path& config, const fs::path& pictures) {
    UserFolders folders;
    folders.Program = program;
    folders.Config = config;
    folders.Pictures = pictures;
    folders.Recordings = "/recordings";
    return folders;
}

TEST(ConfigurationReaderTest, LinesOfTheFile) {
    Scratch s;
    fs::create_directories(s.root / "Shots");
    const std::string shots = (s.root / "Shots").string();
    struct Case {
        std::string text;
        std::string folder;
        bool shown;
    };
    // Keys match without regard to case while values keep theirs. An existing folder gains a
    // trailing "/" and a missing path stays as written. "yes" and "YES" show the screenshot, while
    // "no", "NO" and an empty value hide it. Lines starting with "#", lines without "=" and
    // unknown keys change nothing. The 16-byte string holds a real NUL, so its line starts with
    // stray bytes and names no key, and the next line still applies. A 1 MiB line does not stop
    // Apply from reading the line after it.
    const Case cases[] = {
        {"image_path = /Shots/Day1/\n", "/Shots/Day1/", true},    // case kept, blanks trimmed
        {"IMAGE_PATH=/no/such/prefix", "/no/such/prefix", true},  // a plain prefix
        {"IMAGE_PATH = " + shots + "\n", shots + "/",
         true},  // an existing folder gets its separator
        {"SCREENSHOT = yes\r\n", "/default/", true},
        {"SCREENSHOT = no\n", "/default/", false},
        {"SCREENSHOT =\n", "/default/", false},
        {"SCREENSHOT = no\nScreenshot = YES\n", "/default/", true},  // the last one wins
        {"# SCREENSHOT = no\n", "/default/", true},
        {" # SCREENSHOT = no\n", "/default/", true},  // not a comment, but no known key
        {"SCREENSHOT no\nIMAGE_PATH\n", "/default/", true},
        {"=\n==\n= = =\n", "/default/", true},
        {"IMAGE_PATH = /a/\nSCREENSHOT = NO", "/a/", false},  // no final newline
        {std::string("\x01\xff\0IMAGE_PATH=\x80\n", 16) + "SCREENSHOT=no", "/default/", false},
        {std::string(1 << 20, 'x') + "=1\nSCREENSHOT=no\n", "/default/", false},
    };
    for (const Case& c : cases) {
        const Configuration got = FromText(c.text);
        // Only the first 40 characters go into a failure message, which keeps the 1 MiB case
        // readable.
        EXPECT_EQ(got.ImageFolder, c.folder) << c.text.substr(0, 40);
        EXPECT_EQ(got.ScreenshotShown, c.shown) << c.text.substr(0, 40);
    }
}

TEST(ConfigurationReaderTest, FileBesideTheProgramElseTheUsersFolder) {
    Scratch s;
    const fs::path program = s.root / "bin", user = s.root / "user", pictures = s.root / "pics";
    fs::create_directories(program);
    fs::create_directories(user);

    // With no conf.ini anywhere, the writable program folder plus "/" becomes the image folder,
    // RecordFolder comes from Folders.Recordings, and the given folders are kept in the result.
    Configuration c = ConfigurationReader::Read(Folders(program, user, pictures));
    EXPECT_EQ(c.ImageFolder, program.string() + "/");
    EXPECT_TRUE(c.ScreenshotShown);
    EXPECT_EQ(c.RecordFolder, "/recordings");
    EXPECT_EQ(c.Folders.Config, user);

    // The temporary stream is closed at the end of the statement, so the file is complete before
    // Read. Each write truncates the file and replaces the earlier content.
    std::ofstream(user / "conf.ini") << "RECORD_PATH = /passes\n";
    EXPECT_EQ(ConfigurationReader::Read(Folders(program, user, pictures)).RecordFolder, "/passes");

    std::ofstream(user / "conf.ini") << "SCREENSHOT = no\n";
    EXPECT_FALSE(ConfigurationReader::Read(Folders(program, user, pictures)).ScreenshotShown);

    // Once the program folder holds conf.ini, the user's file with SCREENSHOT = no is ignored, so
    // the screenshot shows again.
    std::ofstream(program / "conf.ini") << "IMAGE_PATH = /shots/\n";
    c = ConfigurationReader::Read(Folders(program, user, pictures));
    EXPECT_EQ(c.ImageFolder, "/shots/");
    EXPECT_TRUE(c.ScreenshotShown) << "only one file is read";

    // A folder without write permission is not used as the image folder; the default falls back to
    // the pictures folder's "orvanta" subfolder with a trailing "/".
    fs::create_directories(s.root / "ro");
    ::chmod((s.root / "ro").c_str(), 0555);
    if (::geteuid() != 0) {  // root may write anywhere
        EXPECT_EQ(ConfigurationReader::DefaultImageFolder(s.root / "ro", pictures),
                  (pictures / "orvanta").string() + "/");
    }
    EXPECT_EQ(ConfigurationReader::DefaultImageFolder(program, pictures), program.string() + "/");
}

// Only a regular file is read, and at most its first MiB; anything else
// leaves the defaults and a note, and never holds up the start.
TEST(ConfigurationReaderTest, OnlyARegularFileOfBoundedSize) {
    Scratch s;
    const fs::path program = s.root / "bin", user = s.root / "user";
    fs::create_directories(program);
    const fs::path conf = program / "conf.ini";

    // /dev/zero never ends; reached through a symlink, it must still be refused with exactly one
    // note while the defaults stay in place.
    fs::create_symlink("/dev/zero", conf);
    Configuration c = ConfigurationReader::Read(Folders(program, user, {}));
    EXPECT_TRUE(c.ScreenshotShown);
    ASSERT_EQ(c.Notes.size(), 1u);
    EXPECT_NE(c.Notes[0].find("not a regular file"), std::string::npos);
    fs::remove(conf);

    ASSERT_EQ(::mkfifo(conf.c_str(), 0600), 0);  // no writer: must not wait for one
    c = ConfigurationReader::Read(Folders(program, user, {}));
    EXPECT_EQ(c.Notes.size(), 1u);
    fs::remove(conf);

    // A key beyond the first MiB is not read; one before it is.
    {
        // The 16-byte SCREENSHOT line fits, but the MaxBytes '#' characters push IMAGE_PATH past
        // the limit. The line cut at the limit is a comment, so cutting it changes nothing. The
        // block closes the stream before Read.
        std::ofstream big(conf, std::ios::binary);
        big << "SCREENSHOT = no\n"
            << std::string(ConfigurationReader::MaxBytes, '#') << "\n"
            << "IMAGE_PATH = /late/\n";
    }
    c = ConfigurationReader::Read(Folders(program, user, {}));
    EXPECT_FALSE(c.ScreenshotShown);
    EXPECT_NE(c.ImageFolder, "/late/");
    ASSERT_EQ(c.Notes.size(), 1u);
    EXPECT_NE(c.Notes[0].find("first 1 MiB"), std::string::npos);

    fs::remove(conf);
    // A small regular file is read without adding any note.
    std::ofstream(conf) << "SCREENSHOT = no\n";
    EXPECT_TRUE(ConfigurationReader::Read(Folders(program, user, {})).Notes.empty());
}

}  // namespace
}  // namespace orvanta
