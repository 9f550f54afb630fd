// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include "app/Configuration.h"

namespace orvanta::app {

// Reads "conf.ini": lines of KEY = value; empty lines and lines starting
// with "#" are comments. Keys and the SCREENSHOT value are compared
// upper-cased; IMAGE_PATH keeps its case, as Linux file names have one.
// Every other line is ignored; nothing in the file can stop the start-up.
namespace ConfigurationReader {

inline constexpr const char* FileName = "conf.ini";
inline constexpr std::size_t MaxBytes = 1 << 20;

// Applies one line.
void ApplyLine(std::string_view line, Configuration& config);
void Apply(std::istream& in, Configuration& config);

// The defaults, then "conf.ini" beside the program or, when there is
// none, in the user's configuration folder. Anything but a regular file
// is ignored with a note.
Configuration Read(const std::filesystem::path& programFolder,
                   const std::filesystem::path& userConfigFolder,
                   const std::filesystem::path& picturesFolder);

// The program's folder when it is writable, else the user's pictures.
std::string DefaultImageFolder(const std::filesystem::path& programFolder,
                               const std::filesystem::path& picturesFolder);

}  // namespace ConfigurationReader

}  // namespace orvanta::app
