// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvanta::app {

// What the open dialog offers in one folder, read from the file system by
// the names' bytes: a name in an older encoding is listed and can be chosen
// like any other, which a listing through text could not promise.
namespace FolderListing {

struct Entry {
    std::string Name;  // the name's bytes, without the folder
    bool Folder = false;
};

struct Result {
    std::vector<Entry> Entries;  // folders first, then files, each in reading order
    std::string Error;           // why the folder could not be listed; empty when it was
};

// The patterns of a filter such as "Log Files (*.kss)": those between its
// parentheses, separated by blanks. A filter without them is one pattern.
std::vector<std::string> Patterns(std::string_view filter);

// "*" stands for any run of bytes, "?" for one byte; letters of ASCII match
// either case, so PASS1.KSS from an old archive is found by *.kss as well.
bool Matches(std::string_view name, std::string_view pattern);

// The folders and the files matching any of `patterns` in `folder`. Hidden
// names (a leading ".") are left out.
Result List(const std::string& folder, const std::vector<std::string>& patterns);

}  // namespace FolderListing

}  // namespace orvanta::app
