// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/submit/StationSource.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "model/FileError.h"
#include "settings/ConfigurationReader.h"
#include "settings/SettingsFile.h"

namespace orvanta::cli {

StationSettings StationSource::Load(const std::string& configFile, const StationSettings& options,
                                    const UserFolders& folders, std::vector<std::string>& notes) {
    std::filesystem::path file = configFile;
    // An empty name falls back to the search; only an explicitly named file must exist.
    if (file.empty()) {
        file = SettingsFile::Find(ConfigurationReader::FileName, folders.Program, folders.Config);
    } else {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            // When exists() fails with an error, its message is used; a plain absence reads as "no
            // such file".
            throw FileError(configFile, ec ? ec.message() : std::strerror(ENOENT));
        }
    }
    Configuration config;
    ConfigurationReader::ApplyFile(file, config);
    // Appended, so notes the caller gathered before are kept.
    notes.insert(notes.end(), config.Notes.begin(), config.Notes.end());
    // Applied after the file is read, so every option set on the command line replaces the file's
    // value.
    config.Station.Override(options);
    return config.Station;
}

}  // namespace orvanta::cli
