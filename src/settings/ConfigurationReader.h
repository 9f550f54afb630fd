// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "settings/Configuration.h"
#include "settings/SmallFile.h"
#include "settings/UserFolders.h"

namespace orvanta {

// Reads "conf.ini": lines of KEY = value; empty lines and lines starting
// with "#" are comments. Keys and the SCREENSHOT value are compared
// upper-cased; IMAGE_PATH keeps its case, as Linux file names have one.
// The keys stand at the top of the file or in its [station] section; other
// sections belong to other programs sharing the file and are passed over.
// Every other line is ignored; nothing in the file can stop the start-up.
namespace ConfigurationReader {

inline constexpr const char* FileName = "conf.ini";
inline constexpr std::uint64_t MaxBytes = SmallFile::MaxBytes;

// Applies one line; `section` is the section the line stands in, kept
// upper-cased from one line to the next.
void ApplyLine(std::string_view line, std::string& section, Configuration& config);
void Apply(std::string_view text, Configuration& config);
// One file, as Read() reads it: only a regular file, and only its first
// MaxBytes, with a note when anything is passed over; a missing file
// changes nothing.
void ApplyFile(const std::filesystem::path& file, Configuration& config);

// The defaults of the user's folders, then "conf.ini" beside the program
// or, when there is none, in the user's configuration folder.
Configuration Read(const UserFolders& folders);

// The program's own folder under the user's pictures, created on first use.
inline constexpr const char* PicturesSubfolder = "orvanta";

// The program's folder when it is writable (as beside a program unpacked in
// the operator's folder), else `orvanta` in the user's pictures folder (an
// installed program's folder, /usr/bin, is not the operator's to write).
std::string DefaultImageFolder(const std::filesystem::path& programFolder,
                               const std::filesystem::path& picturesFolder);
// Makes the folder of `picturePath` when it is that folder in the user's
// pictures, which is made on first use; a folder the operator named is
// not, as a missing one is more likely a typo. Throws FileError.
void MakePicturesFolder(const std::filesystem::path& picturesFolder,
                        const std::filesystem::path& picturePath);

}  // namespace ConfigurationReader

}  // namespace orvanta
