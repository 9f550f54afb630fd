// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orvanta {

// Where both programs find their settings and keep what they make, by the
// XDG base directory rules. Folders are byte strings as the system gives
// them, so a home folder named in an older encoding than UTF-8 is still
// the one meant. An empty folder is unknown: what needs one says so.
struct UserFolders {
    std::filesystem::path Program;     // the program's own folder
    std::filesystem::path Config;      // the user's settings, ~/.config/orvanta
    std::filesystem::path Data;        // what the program keeps, ~/.local/share/orvanta
    std::filesystem::path Pictures;    // the user's pictures, ~/Pictures
    std::filesystem::path Recordings;  // live passes, ~/.local/share/orvanta/recordings

    using Lookup = std::function<std::optional<std::string>(const char* name)>;
    // From the XDG variables and HOME; a relative XDG folder is not one, as
    // the rules have it, and HOME is used instead. The pictures folder is
    // the one the user's user-dirs.dirs names, else ~/Pictures.
    static UserFolders FromEnvironment(const Lookup& variable, std::filesystem::path program);
    // The same from this process's environment.
    static UserFolders FromProcess(std::filesystem::path program);
};

}  // namespace orvanta
