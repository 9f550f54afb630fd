// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvanta::app {

// One entry of the Satellite menu: the built-in beacon (no file) or a
// definition, named by its `meta` title or id. A definition that cannot be
// read is listed by its file name with the reason, said when it is chosen.
struct SatelliteChoice {
    std::string Name;
    std::filesystem::path File;  // empty for the built-in beacon
    std::string Problem;

    bool BuiltIn() const { return File.empty(); }
};

// The satellites the window offers: the built-in beacon first, then the
// definitions (*.ksy) of each folder in turn, each folder's by file name.
namespace SatelliteCatalogue {

inline constexpr const char* BuiltInName = "Orvanta (built-in beacon)";

// Where definitions are looked for: the user's own (DATA/satellites), then
// the installed ones (PROGRAM/../share/orvanta/satellites).
std::vector<std::filesystem::path> Folders(const std::filesystem::path& dataFolder,
                                           const std::filesystem::path& programFolder);

std::vector<SatelliteChoice> List(const std::vector<std::filesystem::path>& folders);

// A definition's entry, read for its name.
SatelliteChoice Describe(const std::filesystem::path& file);

}  // namespace SatelliteCatalogue

}  // namespace orvanta::app
