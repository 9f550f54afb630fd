// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FolderListing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "model/ReadingOrder.h"

namespace orvanta::app {

namespace {

// Only ASCII A to Z are folded. Every other byte, including those of older encodings, must match
// exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool MatchesAny(std::string_view name, const std::vector<std::string>& patterns) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& p) { return FolderListing::Matches(name, p); });
}

// is_directory follows a link, so a link to a folder is offered as a folder. With the error_code
// overload a failure gives false instead of throwing.
bool IsFolder(const std::filesystem::directory_entry& entry) {
    std::error_code failed;  // a dangling link is offered as a file: reading it says why
    return entry.is_directory(failed);
}

// The comparator returns a.Folder when the kinds differ, which puts folders before files. Within
// each kind, ReadingOrder::Before decides the order.
void SortByReadingOrder(std::vector<FolderListing::Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.Folder != b.Folder) {
            return a.Folder;
        }
        return ReadingOrder::Before(a.Name, b.Name);
    });
}

}  // namespace

// The last "(" and ")" are used. "Log Files (*.kss *.log)" gives *.kss and *.log. A filter with no
// parentheses, or with ")" before "(", is one pattern. "()" gives no patterns, so List offers only
// folders.
std::vector<std::string> FolderListing::Patterns(std::string_view filter) {
    const std::size_t open = filter.rfind('(');
    const std::size_t close = filter.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return {std::string(filter)};
    }
    std::vector<std::string> patterns;
    std::string_view inside = filter.substr(open + 1, close - open - 1);
    while (!inside.empty()) {
        const std::size_t blank = inside.find(' ');
        // A blank at the front means two blanks in a row, which give an empty piece that is
        // skipped. When no blank is left, npos takes the rest.
        if (blank != 0) {
            patterns.emplace_back(inside.substr(0, blank));
        }
        if (blank == std::string_view::npos) {
            break;
        }
        inside.remove_prefix(blank + 1);
    }
    return patterns;
}

// Backtracks to the last "*" only, so a pattern costs at most
// name length × pattern length steps.
bool FolderListing::Matches(std::string_view name, std::string_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t star = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end match an empty run, so "a*" matches "a", and an empty name matches an
    // empty pattern or one made only of stars.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// The error_code overloads never throw. A failure on opening or during the walk ends the loop and
// sets Error, and the entries already gathered are still sorted and returned.
FolderListing::Result FolderListing::List(const std::string& folder,
                                          const std::vector<std::string>& patterns) {
    Result result;
    std::error_code failed;
    std::filesystem::directory_iterator it(folder, failed);
    for (; !failed && it != std::filesystem::directory_iterator(); it.increment(failed)) {
        // On POSIX, native() is the name's bytes, so the name is listed whatever its encoding.
        std::string name = it->path().filename().native();
        if (name.empty() || name.front() == '.') {
            continue;
        }
        const bool isFolder = IsFolder(*it);
        // Folders are listed whatever the patterns say, so the operator can still step into them.
        if (isFolder || MatchesAny(name, patterns)) {
            result.Entries.push_back({std::move(name), isFolder});
        }
    }
    if (failed) {
        result.Error = failed.message();
    }
    SortByReadingOrder(result.Entries);
    return result;
}

}  // namespace orvanta::app
