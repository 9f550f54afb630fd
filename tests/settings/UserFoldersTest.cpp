// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "TestBytes.h"

namespace orvanta {
namespace {

using Env = std::map<std::string, std::string>;

// The lookup returns nullopt for any name missing from the map, standing for an unset variable.
// The program folder is always "/usr/bin".
UserFolders From(const Env& env) {
    return UserFolders::FromEnvironment(
        [&env](const char* name) -> std::optional<std::string> {
            const auto found = env.find(name);
            return found == env.end() ? std::nullopt : std::optional(found->second);
        },
        "/usr/bin");
}

TEST(UserFoldersTest, FromTheEnvironment) {
    struct Case {
        Env env;
        std::string config, data, pictures, recordings;
    };
    // HOME alone gives ~/.config, ~/.local/share and ~/Pictures. Absolute XDG folders replace
    // those, while relative or empty ones are ignored. Without an absolute HOME every folder stays
    // empty, but an absolute XDG_DATA_HOME still yields Data and Recordings. Recordings is always
    // Data plus "recordings".
    const Case cases[] = {
        {{{"HOME", "/home/op"}},
         "/home/op/.config/orvanta",
         "/home/op/.local/share/orvanta",
         "/home/op/Pictures",
         "/home/op/.local/share/orvanta/recordings"},
        {{{"HOME", "/home/op"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}},
         "/c/orvanta",
         "/d/orvanta",
         "/home/op/Pictures",
         "/d/orvanta/recordings"},
        {{{"HOME", "/home/op"}, {"XDG_DATA_HOME", "relative"}, {"XDG_CONFIG_HOME", ""}},
         "/home/op/.config/orvanta",
         "/home/op/.local/share/orvanta",
         "/home/op/Pictures",
         "/home/op/.local/share/orvanta/recordings"},
        {{}, "", "", "", ""},
        {{{"HOME", "op"}}, "", "", "", ""},
        {{{"XDG_DATA_HOME", "/d"}}, "", "/d/orvanta", "", "/d/orvanta/recordings"},
    };
    for (const Case& c : cases) {
        const UserFolders got = From(c.env);
        EXPECT_EQ(got.Program, "/usr/bin");
        EXPECT_EQ(got.Config, c.config);
        EXPECT_EQ(got.Data, c.data);
        EXPECT_EQ(got.Pictures, c.pictures);
        EXPECT_EQ(got.Recordings, c.recordings);
    }
}

// The pictures folder the desktop's user-dirs.dirs names, under a home
// folder whose name is Latin-1, not UTF-8: the bytes stay as they are.
TEST(UserFoldersTest, PicturesAsTheUsersDesktopNamesThem) {
    test::TempDir dir;
    // The byte 0xF6 makes the home path invalid UTF-8; the path is compared through native(), so
    // the raw bytes are checked unconverted.
    const std::string home = (dir / "J\xF6rg").string();
    const std::filesystem::path config = dir / "config";
    std::filesystem::create_directories(config);
    struct Case {
        std::string dirs;
        std::string pictures;
    };
    // "$HOME" is expanded, and comments, other keys and CRLF endings are passed over. Escaped
    // quotes are unescaped. A relative, unquoted or missing value falls back to the home folder's
    // "Pictures".
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home + "/Bilder"},
        {"# a comment\nXDG_MUSIC_DIR=\"$HOME/M\"\r\nXDG_PICTURES_DIR=\"/srv/shots\"\r\n",
         "/srv/shots"},
        {"XDG_PICTURES_DIR=\"$HOME/Meine \\\"Fotos\\\"\"\n", home + "/Meine \"Fotos\""},
        {"XDG_PICTURES_DIR=\"relative\"\n", home + "/Pictures"},  // not a folder
        {"XDG_PICTURES_DIR=$HOME/unquoted\n", home + "/Pictures"},
        {"", home + "/Pictures"},
    };
    for (const Case& c : cases) {
        // user-dirs.dirs is read directly from XDG_CONFIG_HOME, not from its "orvanta" subfolder,
        // and is rewritten for each case.
        std::ofstream(config / "user-dirs.dirs", std::ios::binary) << c.dirs;
        const UserFolders got = From({{"HOME", home}, {"XDG_CONFIG_HOME", config.string()}});
        EXPECT_EQ(got.Pictures.native(), c.pictures) << c.dirs;
        EXPECT_EQ(got.Config.native(), config.string() + "/orvanta");
    }
}

}  // namespace
}  // namespace orvanta
