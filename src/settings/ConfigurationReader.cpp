// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ConfigurationReader.h"

#include "model/FileError.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "settings/ReadableFile.h"
#include "settings/SettingsFile.h"
#include "settings/TextLines.h"
#include "settings/Trim.h"

namespace orvanta {

namespace {

// Apply skips such lines whole.
constexpr std::size_t kLongestLine = 64 * 1024;  // longer lines are junk

std::string Upper(std::string_view s) {
    std::string u(s);
    // Passes the char through unsigned char, as toupper requires a non-negative value.
    std::transform(u.begin(), u.end(), u.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return u;
}

// A folder named without its trailing separator gets one; any other text
// stays a plain prefix of the picture's name.
std::string FolderPrefix(std::string_view value) {
    std::string prefix(value);
    std::error_code ec;
    // The error_code form returns false instead of throwing for a missing or unreadable path. So
    // "shots" naming an existing folder becomes "shots/", while a name that is not a folder stays
    // as given.
    if (!prefix.empty() && prefix.back() != '/' && std::filesystem::is_directory(prefix, ec)) {
        prefix += '/';
    }
    return prefix;
}

// A line "[name]", blanks allowed around it, opens a section.
bool IsSectionHeader(std::string_view line) {
    const std::string_view t = Trim(line);
    // "[]" also counts; its section name is empty, and its keys then apply like those at the top
    // of the file.
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

void ApplyStationKey(const std::string& key, std::string_view value, StationSettings& station) {
    if (key == "CALLSIGN") {
        station.CallSign = value;
    } else if (key == "NORAD_ID") {
        station.NoradId = value;
    } else if (key == "LATITUDE") {
        station.Latitude = value;
    } else if (key == "LONGITUDE") {
        station.Longitude = value;
    }
}

}  // namespace

void ConfigurationReader::ApplyLine(std::string_view line, std::string& section,
                                    Configuration& config) {
    // Lets files with CRLF line ends read like LF ones.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // Only a '#' in the first column makes a comment. An indented "# A = b" reads as key "# A",
    // which matches nothing.
    if (line.empty() || line.front() == '#') {
        return;
    }
    if (IsSectionHeader(line)) {
        const std::string_view header = Trim(line);
        // "[ Station ]" gives "STATION".
        section = Upper(Trim(header.substr(1, header.size() - 2)));
        return;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !(section.empty() || section == "STATION")) {
        return;
    }
    const std::string key = Upper(Trim(line.substr(0, equals)));
    // Only the first '=' splits, so a value may itself contain '='.
    const std::string_view value = Trim(line.substr(equals + 1));
    // Every line is offered to both the station keys and the folder keys; a key matching neither
    // is ignored.
    ApplyStationKey(key, value, config.Station);
    if (key == "IMAGE_PATH") {
        config.ImageFolder = FolderPrefix(value);
    } else if (key == "RECORD_PATH") {
        config.RecordFolder = std::string(value);
    } else if (key == "SCREENSHOT") {
        // Any value but "yes" in some case, an empty one included, hides the screenshot.
        config.ScreenshotShown = Upper(value) == "YES";
    }
}

void ConfigurationReader::Apply(std::string_view text, Configuration& config) {
    TextLines lines(text);
    std::string_view line;
    std::string section;
    while (lines.Next(line)) {
        if (line.size() <= kLongestLine) {
            ApplyLine(line, section, config);
        }
    }
}

// Nothing in the file, not even its kind, may hold up the start: a link to
// a device, a FIFO that never ends or a huge file is noted and passed over.
void ConfigurationReader::ApplyFile(const std::filesystem::path& file, Configuration& config) {
    SmallFile::Head head;
    try {
        head = SmallFile::ReadHead(file, MaxBytes);
    } catch (const FileMissing&) {
        return;
    } catch (const SmallFile::NotRegular&) {
        config.Notes.push_back(file.string() + " ignored: not a regular file");
        return;
    } catch (const FileError& e) {
        config.Notes.push_back(file.string() + " ignored: " + e.Reason());
        return;
    }
    if (head.Cut) {
        config.Notes.push_back(file.string() + ": only its first 1 MiB was read");
    }
    Apply(head.Text, config);
}

std::string ConfigurationReader::DefaultImageFolder(const std::filesystem::path& programFolder,
                                                    const std::filesystem::path& picturesFolder) {
    // access() checks with the real user and group IDs.
    const bool writable = ::access(programFolder.c_str(), W_OK) == 0;
    // With no pictures folder known, the program folder is used even when it is not writable.
    std::string folder =
        (writable || picturesFolder.empty() ? programFolder : picturesFolder / PicturesSubfolder)
            .string();
    // A trailing separator is ensured because the result is used as a prefix of file names.
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

void ConfigurationReader::MakePicturesFolder(const std::filesystem::path& picturesFolder,
                                             const std::filesystem::path& picturePath) {
    const std::filesystem::path folder = picturePath.parent_path();
    // Only exactly the pictures subfolder is made; any other parent is left to exist or not.
    if (picturesFolder.empty() || folder != picturesFolder / PicturesSubfolder) {
        return;
    }
    std::error_code failed;
    // create_directories succeeds without error when the folder already exists.
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        throw FileError(folder.string(), failed.message());
    }
}

Configuration ConfigurationReader::Read(const UserFolders& folders) {
    Configuration config;
    config.Folders = folders;
    // The defaults are set first, so any key in the file overrides them.
    config.ImageFolder = DefaultImageFolder(folders.Program, folders.Pictures);
    config.RecordFolder = folders.Recordings.string();
    ApplyFile(SettingsFile::Find(FileName, folders.Program, folders.Config), config);
    return config;
}

}  // namespace orvanta
