// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LimitsLoader.h"

#include "limits/LimitsFileReader.h"
#include "model/FileError.h"

namespace orvanta::app {

namespace {

// A dangling link still counts as the operator's file: it is reported
// rather than passed over for the other folder's.
bool Present(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

}  // namespace

std::filesystem::path LimitsLoader::Locate(const std::filesystem::path& programFolder,
                                           const std::filesystem::path& userConfigFolder) {
    for (const std::filesystem::path& folder : {programFolder, userConfigFolder}) {
        if (!folder.empty() && Present(folder / LimitsFileReader::FileName)) {
            return folder / LimitsFileReader::FileName;
        }
    }
    return {};
}

// Only a regular file is read: a pipe or a device named limits.ini must not
// hold up the start.
LimitsLoader::Result LimitsLoader::Load(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& userConfigFolder) {
    Result result;
    result.File = Locate(programFolder, userConfigFolder);
    if (result.File.empty()) {
        return result;
    }
    constexpr const char* kNone = "; no limits apply";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(result.File, ec)) {
        result.Problem = result.File.string() + ": not a regular file" + kNone;
        return result;
    }
    try {
        result.Table = LimitsFileReader::Read(result.File);
    } catch (const FileError& e) {
        result.Problem = std::string(e.what()) + kNone;
    }
    return result;
}

}  // namespace orvanta::app
