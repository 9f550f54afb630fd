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
// The keys stand at the top of the file or in its [station] section; other
// sections belong to other programs sharing the file and are passed over.
// Every other line is ignored; nothing in the file can stop the start-up.
namespace ConfigurationReader {

inline constexpr const char* FileName = "conf.ini";
inline constexpr std::size_t MaxBytes = 1 << 20;

// Applies one line; `section` is the section the line stands in, kept
// upper-cased from one line to the next.
void ApplyLine(std::string_view line, std::string& section, Configuration& config);
void Apply(std::istream& in, Configuration& config);
// One file, as Read() reads it; a missing file changes nothing.
void ApplyFile(const std::filesystem::path& file, Configuration& config);
// The file Read() reads: the one beside the program or, when there is
// none, the one in the user's configuration folder. Unknown folders
// (empty paths) are never taken for the current one.
std::filesystem::path Find(const std::filesystem::path& programFolder,
                           const std::filesystem::path& userConfigFolder);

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
