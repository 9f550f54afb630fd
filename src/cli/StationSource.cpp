// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StationSource.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/ConfigurationReader.h"
#include "model/FileError.h"

namespace orvanta::cli {

// With no file given, ConfigurationReader::Find picks one from the program and config folders; a
// file that is given must exist. Its notes are appended to the caller's list, and the options then
// override what the file set.
app::StationSettings StationSource::Load(const std::string& configFile,
                                         const app::StationSettings& options,
                                         const UserFolders& folders,
                                         std::vector<std::string>& notes) {
    std::filesystem::path file = configFile;
    if (file.empty()) {
        file = app::ConfigurationReader::Find(folders.Program, folders.Config);
    } else {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            // exists() reports a missing file as false without setting ec, so strerror(ENOENT)
            // supplies the reason; any other failure gives ec's own message.
            throw FileError(configFile, ec ? ec.message() : std::strerror(ENOENT));
        }
    }
    app::Configuration config;
    app::ConfigurationReader::ApplyFile(file, config);
    notes.insert(notes.end(), config.Notes.begin(), config.Notes.end());
    // Applied after the file has been read, so a value given as an option wins over the file.
    config.Station.Override(options);
    return config.Station;
}

}  // namespace orvanta::cli
