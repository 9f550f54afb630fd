// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orvanta::cli {

// Where the program finds its settings and keeps what it must remember
// between runs. Empty folders are unknown: what needs one says so.
struct UserFolders {
    std::filesystem::path Program;  // the program's own folder
    std::filesystem::path Config;   // the user's settings, ~/.config/orvanta
    std::filesystem::path Data;     // what the program keeps, ~/.local/share/orvanta

    using Lookup = std::function<std::optional<std::string>(const char* name)>;
    // From the XDG variables and HOME; a relative XDG folder is not one, as
    // the base directory rules have it, and HOME is used instead.
    static UserFolders FromEnvironment(const Lookup& variable, std::filesystem::path program);
};

}  // namespace orvanta::cli
