// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

namespace orvanta::SettingsFile {

// Where the settings file `name` (conf.ini, limits.ini) is read from: beside
// the program, where an installation for every user keeps it, else in the
// user's configuration folder. A dangling link counts as the operator's
// file: reading it says what is wrong, rather than passing it over for the
// other folder's. Empty when neither folder has the file; an unknown
// (empty) folder is never taken for the current one.
std::filesystem::path Find(std::string_view name, const std::filesystem::path& programFolder,
                           const std::filesystem::path& userConfigFolder);

}  // namespace orvanta::SettingsFile
