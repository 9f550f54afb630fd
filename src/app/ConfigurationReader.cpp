// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ConfigurationReader.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace orvanta::app {

namespace {

constexpr std::size_t kLongestLine = 64 * 1024;  // longer lines are junk

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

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
    if (!prefix.empty() && prefix.back() != '/' && std::filesystem::is_directory(prefix, ec)) {
        prefix += '/';
    }
    return prefix;
}

}  // namespace

void ConfigurationReader::ApplyLine(std::string_view line, Configuration& config) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (line.empty() || line.front() == '#') {
        return;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const std::string key = Upper(Trim(line.substr(0, equals)));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (key == "IMAGE_PATH") {
        config.ImageFolder = FolderPrefix(value);
    } else if (key == "RECORD_PATH") {
        config.RecordFolder = std::string(value);
    } else if (key == "SCREENSHOT") {
        config.ScreenshotShown = Upper(value) == "YES";
    }
}

void ConfigurationReader::Apply(std::istream& in, Configuration& config) {
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() <= kLongestLine) {
            ApplyLine(line, config);
        }
    }
}

std::string ConfigurationReader::DefaultImageFolder(const std::filesystem::path& programFolder,
                                                    const std::filesystem::path& picturesFolder) {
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
    config.ImageFolder = DefaultImageFolder(programFolder, picturesFolder);
    std::error_code ec;
    std::filesystem::path file = programFolder / FileName;
    if (!std::filesystem::is_regular_file(file, ec)) {
        file = userConfigFolder / FileName;
    }
    std::ifstream in(file, std::ios::binary);
    if (in) {
        Apply(in, config);
    }
    return config;
}

}  // namespace orvanta::app
