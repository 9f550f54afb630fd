// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ConfigurationReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace orvanta::app {

namespace {

constexpr std::size_t kLongestLine = 64 * 1024;  // longer lines are junk

// Only spaces are stripped; a text of nothing but spaces returns empty early, as find_last_not_of
// would then give npos.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Each byte goes through unsigned char, since std::toupper on a negative char value is undefined.
std::string Upper(std::string_view s) {
    std::string u(s);
    std::transform(u.begin(), u.end(), u.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return u;
}

// A folder named without its trailing separator gets one; any other text
// stays a plain prefix of the picture's name.
std::string FolderPrefix(std::string_view value) {
    std::string prefix(value);
    std::error_code ec;
    // An error from is_directory lands in ec and counts as no folder, so "/tmp/pics" becomes
    // "/tmp/pics/" only when that folder exists and otherwise stays a prefix as typed.
    if (!prefix.empty() && prefix.back() != '/' && std::filesystem::is_directory(prefix, ec)) {
        prefix += '/';
    }
    return prefix;
}

// A line "[name]", blanks allowed around it, opens a section.
bool IsSectionHeader(std::string_view line) {
    const std::string_view t = Trim(line);
    // A bare "[]" passes too and names the empty section, which ApplyLine treats as the top of the
    // file.
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

// Keys it does not know change nothing, so ApplyLine can hand it every key before its own checks.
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
    // A CRLF file leaves '\r' before each newline; it is cut before the comment check and Trim,
    // which strips only spaces.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // Only a '#' in the very first column marks a comment.
    if (line.empty() || line.front() == '#') {
        return;
    }
    if (IsSectionHeader(line)) {
        const std::string_view header = Trim(line);
        // "[ station ]" gives STATION: the text between the brackets is trimmed and upper-cased,
        // and later keys are checked against it.
        section = Upper(Trim(header.substr(1, header.size() - 2)));
        return;
    }
    const std::size_t equals = line.find('=');
    // Lines without '=' and keys in any section other than [station] are passed over; keys before
    // the first header count as the top level.
    if (equals == std::string_view::npos || !(section.empty() || section == "STATION")) {
        return;
    }
    const std::string key = Upper(Trim(line.substr(0, equals)));
    // Only the first '=' splits the line: "IMAGE_PATH = a=b" gives the value "a=b".
    const std::string_view value = Trim(line.substr(equals + 1));
    ApplyStationKey(key, value, config.Station);
    if (key == "IMAGE_PATH") {
        config.ImageFolder = FolderPrefix(value);
    } else if (key == "RECORD_PATH") {
        config.RecordFolder = std::string(value);
    } else if (key == "SCREENSHOT") {
        // Anything but yes in any case, such as "no", "1" or an empty value, hides the screenshot.
        config.ScreenshotShown = Upper(value) == "YES";
    }
}

// Lines are gathered up to kLongestLine; the rest of a longer one is read
// past without being held, so no file can make memory grow.
void ConfigurationReader::Apply(std::istream& in, Configuration& config) {
    std::string line;
    std::string section;
    bool tooLong = false;
    // Input arrives in 4096-byte blocks, so a line may span several blocks and is assembled in
    // `line`.
    std::array<char, 4096> block{};
    for (;;) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) {
            break;
        }
        std::string_view rest(block.data(), got);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view piece = rest.substr(0, end);
            // Example: a 70,000-byte line fills `line` to 65,536 bytes after 16 blocks; the next
            // piece would pass kLongestLine, so the line is dropped and its later pieces are
            // thrown away until its newline.
            if (!tooLong && line.size() + piece.size() <= kLongestLine) {
                line.append(piece);
            } else {
                tooLong = true;
                line.clear();
            }
            // No newline is left in this block, so the line goes on in the next one.
            if (end == std::string_view::npos) {
                break;
            }
            if (!tooLong) {
                ApplyLine(line, section, config);
            }
            line.clear();
            // Every newline ends the overlong state, so the next line is read normally.
            tooLong = false;
            rest.remove_prefix(end + 1);
        }
    }
    // A last line without a newline is still applied once input ends.
    if (!tooLong && !line.empty()) {
        ApplyLine(line, section, config);
    }
}

// Only a regular file is read, and only its first MaxBytes: a link to a
// device, a pipe that never ends or a huge file must not hold up the start.
void ConfigurationReader::ApplyFile(const std::filesystem::path& file, Configuration& config) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; an empty path fails with
    // ENOENT and, like a missing file, adds no note.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            config.Notes.push_back(file.string() + " ignored: " + std::strerror(errno));
        }
        return;
    }
    struct stat info {};
    // fstat looks at the descriptor, so the check is made on the very file opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        config.Notes.push_back(file.string() + " ignored: not a regular file");
        return;
    }
    std::string text;
    // The buffer holds MaxBytes (1,048,576 bytes); reading stops when it is full or at end of
    // file.
    text.resize(ConfigurationReader::MaxBytes);
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        // A read interrupted by a signal is retried; any other error or end of file ends reading
        // with what has arrived so far.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    // A file larger than MaxBytes is noted, yet its first part is still applied.
    if (static_cast<std::uint64_t>(info.st_size) > ConfigurationReader::MaxBytes) {
        config.Notes.push_back(file.string() + ": only its first 1 MiB was read");
    }
    std::istringstream in(std::move(text));
    Apply(in, config);
}

std::string ConfigurationReader::DefaultImageFolder(const std::filesystem::path& programFolder,
                                                    const std::filesystem::path& picturesFolder) {
    // access() checks write permission on the folder itself, for the real user.
    const bool writable = ::access(programFolder.c_str(), W_OK) == 0;
    std::string folder =
        (writable || picturesFolder.empty() ? programFolder : picturesFolder).string();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

Configuration ConfigurationReader::Read(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& userConfigFolder,
                                        const std::filesystem::path& picturesFolder) {
    Configuration config;
    // Defaults come first, so a key the file sets overrides them and keys it lacks keep them.
    config.ImageFolder = DefaultImageFolder(programFolder, picturesFolder);
    ApplyFile(Find(programFolder, userConfigFolder), config);
    return config;
}

std::filesystem::path ConfigurationReader::Find(const std::filesystem::path& programFolder,
                                                const std::filesystem::path& userConfigFolder) {
    std::error_code ec;
    const std::filesystem::path beside = programFolder / FileName;
    // symlink_status counts a link beside the program even when its target is missing; that file
    // is then chosen, and ApplyFile meets ENOENT and notes nothing.
    if (!programFolder.empty() &&
        std::filesystem::exists(std::filesystem::symlink_status(beside, ec))) {
        return beside;
    }
    return userConfigFolder.empty() ? std::filesystem::path() : userConfigFolder / FileName;
}

}  // namespace orvanta::app
