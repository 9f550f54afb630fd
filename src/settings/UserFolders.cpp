// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/UserFolders.h"

#include <cstdlib>
#include <string_view>

#include "settings/SmallFile.h"
#include "settings/TextLines.h"

namespace orvanta {

namespace {

// An absolute folder, or nothing.
std::optional<std::filesystem::path> Absolute(const std::optional<std::string>& folder) {
    // Only a value that starts with '/' counts; an unset, empty or relative value gives nothing,
    // and the caller falls back.
    if (folder && !folder->empty() && folder->front() == '/') {
        return std::filesystem::path(*folder);
    }
    return std::nullopt;
}

std::filesystem::path Base(const UserFolders::Lookup& variable, const char* xdgName,
                           const std::optional<std::filesystem::path>& home,
                           const char* underHome) {
    // An absolute XDG variable wins; else HOME with the usual subfolder; else an empty path when
    // HOME is unknown too.
    if (const auto xdg = Absolute(variable(xdgName))) {
        return *xdg;
    }
    return home ? *home / underHome : std::filesystem::path();
}

std::filesystem::path Within(const std::filesystem::path& base, const char* name) {
    // An unknown base stays unknown instead of turning into a relative "orvanta".
    return base.empty() ? base : base / name;
}

// XDG_PICTURES_DIR="$HOME/Bilder" in user-dirs.dirs, as the desktop's
// set-up writes it: a folder under HOME or an absolute one, quoted, with
// "\" before a character that would end or expand the quotation.
std::optional<std::filesystem::path> NamedPictures(const std::filesystem::path& configBase,
                                                   const std::filesystem::path& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    SmallFile::Head dirs;
    try {
        // ReadHead takes at most MaxBytes and does not refuse a longer file, so an oversized file
        // is searched in its first part only.
        dirs = SmallFile::ReadHead(configBase / "user-dirs.dirs");
    } catch (const FileError&) {
        // FileMissing and NotRegular both derive from FileError, so a missing file, a folder or a
        // failed read all end here.
        return std::nullopt;  // none, or none to read: the usual folder
    }
    TextLines lines(dirs.Text);
    std::string_view line;
    std::optional<std::filesystem::path> named;
    // Every matching line is taken in turn, so the last one in the file wins.
    while (lines.Next(line)) {
        // A line must start with the key and end in a quote; the size check stops the opening
        // quote from also serving as the closing one, as in a line that is just the key.
        if (!line.starts_with(kKey) || line.size() < kKey.size() + 1 || line.back() != '"') {
            continue;
        }
        std::string folder;
        // The key with its opening quote and the closing quote are dropped.
        const std::string_view quoted = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        for (std::size_t i = 0; i < quoted.size(); ++i) {
            // A backslash is skipped and the character after it taken as it is: \" gives ". A
            // backslash that ends the text is kept.
            i += quoted[i] == '\\' && i + 1 < quoted.size() ? 1 : 0;
            folder += quoted[i];
        }
        // With home /home/u, "$HOME/Bilder" gives /home/u/Bilder: substr(5) keeps the slash. With
        // no home, such an entry is passed over.
        if (folder.starts_with("$HOME") && !home.empty()) {
            named = home.native() + folder.substr(5);
        } else if (folder.starts_with('/')) {
            named = folder;
        }
    }
    return named;
}

}  // namespace

UserFolders UserFolders::FromEnvironment(const Lookup& variable, std::filesystem::path program) {
    // HOME counts only when absolute; without it every folder that falls back on it stays empty.
    const std::optional<std::filesystem::path> home = Absolute(variable("HOME"));
    const std::filesystem::path configBase = Base(variable, "XDG_CONFIG_HOME", home, ".config");
    UserFolders folders;
    folders.Program = std::move(program);
    folders.Config = Within(configBase, "orvanta");
    folders.Data = Within(Base(variable, "XDG_DATA_HOME", home, ".local/share"), "orvanta");
    folders.Recordings = Within(folders.Data, "recordings");
    // With no configuration base there is no user-dirs.dirs to look in.
    if (!configBase.empty()) {
        folders.Pictures = NamedPictures(configBase, home.value_or("")).value_or("");
    }
    // ~/Pictures is taken only when user-dirs.dirs named no usable folder.
    if (folders.Pictures.empty() && home) {
        folders.Pictures = *home / "Pictures";
    }
    return folders;
}

UserFolders UserFolders::FromProcess(std::filesystem::path program) {
    return FromEnvironment(
        [](const char* name) -> std::optional<std::string> {
            // getenv gives nullptr for an unset variable, which becomes nullopt; a variable set
            // but empty becomes an empty string, which Absolute turns down all the same.
            const char* value = std::getenv(name);
            return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        },
        std::move(program));
}

}  // namespace orvanta
