// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ConfigurationReader.h"

namespace orvanta::app {
namespace {

namespace fs = std::filesystem;

// Creates a unique temporary folder through mkdtemp, which overwrites the six trailing X
// characters of the pattern in place, and deletes the folder with everything in it when the test
// ends.
struct Scratch {
    Scratch() {
        // The pattern is held in a std::string because mkdtemp rewrites the buffer it is given,
        // and data() of a non-const std::string is writable.
        std::string pattern = (fs::temp_directory_path() / "orvanta-conf-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
    }
    ~Scratch() { fs::remove_all(root); }
    fs::path root;
};

// Starts from an ImageFolder of /default/, so a case that leaves the folder alone shows that
// value, and feeds the text to Apply as a stream; the cases expect a text without a SCREENSHOT key
// to leave ScreenshotShown true.
Configuration FromText(const std::string& text) {
    Configuration c;
    c.ImageFolder = "/default/";
    std::istringstream in(text);
    ConfigurationReader::Apply(in, c);
    return c;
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
    // Each case gives the text, the expected folder and whether the screenshot shows: an existing
    // folder gains a trailing separator, a path that does not exist is kept as written, and the
    // last SCREENSHOT line decides. The binary case needs its explicit length of 16 because the
    // literal holds a NUL, which would otherwise end it; the last case puts a 1 MiB key before a
    // line that must still be read.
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
    // The first 40 characters of the text label a failure, and substr also copes with a shorter
    // text.
    for (const Case& c : cases) {
        const Configuration got = FromText(c.text);
        EXPECT_EQ(got.ImageFolder, c.folder) << c.text.substr(0, 40);
        EXPECT_EQ(got.ScreenshotShown, c.shown) << c.text.substr(0, 40);
    }
}

TEST(ConfigurationReaderTest, FileBesideTheProgramElseTheUsersFolder) {
    Scratch s;
    const fs::path program = s.root / "bin", user = s.root / "user", pictures = s.root / "pics";
    fs::create_directories(program);
    fs::create_directories(user);

    // With no conf.ini in either folder the defaults hold: the writable program folder with a
    // separator added, and the screenshot shown.
    Configuration c = ConfigurationReader::Read(program, user, pictures);
    EXPECT_EQ(c.ImageFolder, program.string() + "/");
    EXPECT_TRUE(c.ScreenshotShown);

    // A file that sits only in the user's folder is read.
    std::ofstream(user / "conf.ini") << "SCREENSHOT = no\n";
    EXPECT_FALSE(ConfigurationReader::Read(program, user, pictures).ScreenshotShown);

    // Once the program folder has its own file, it is read instead of the user's, so the user's
    // SCREENSHOT = no no longer counts.
    std::ofstream(program / "conf.ini") << "IMAGE_PATH = /shots/\n";
    c = ConfigurationReader::Read(program, user, pictures);
    EXPECT_EQ(c.ImageFolder, "/shots/");
    EXPECT_TRUE(c.ScreenshotShown) << "only one file is read";

    // Mode 0555 makes the folder unwritable for an ordinary user, so DefaultImageFolder falls back
    // to the pictures folder with its separator.
    fs::create_directories(s.root / "ro");
    ::chmod((s.root / "ro").c_str(), 0555);
    if (::geteuid() != 0) {  // root may write anywhere
        EXPECT_EQ(ConfigurationReader::DefaultImageFolder(s.root / "ro", pictures),
                  pictures.string() + "/");
    }
    EXPECT_EQ(ConfigurationReader::DefaultImageFolder(program, pictures), program.string() + "/");
}

}  // namespace
}  // namespace orvanta::app
