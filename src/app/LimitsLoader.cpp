// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LimitsLoader.h"

#include "limits/LimitsFileReader.h"
#include "model/FileError.h"
#include "settings/SettingsFile.h"
#include "settings/SmallFile.h"

namespace orvanta::app {

std::filesystem::path LimitsLoader::Locate(const std::filesystem::path& programFolder,
                                           const std::filesystem::path& userConfigFolder) {
    return SettingsFile::Find(LimitsFileReader::FileName, programFolder, userConfigFolder);
}

// Only a regular file is read: a pipe or a device named limits.ini must not
// hold up the start.
LimitsLoader::Result LimitsLoader::Load(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& userConfigFolder) {
    Result result;
    result.File = Locate(programFolder, userConfigFolder);
    // When no file is found, Table, File and Problem all stay empty, which means no limits and
    // nothing to report.
    if (result.File.empty()) {
        return result;
    }
    constexpr const char* kNone = "; no limits apply";
    // Table is set only when Read returns. After any caught failure it stays empty, so part of a
    // file never gives limits. Problem always ends with kNone.
    try {
        result.Table = LimitsFileReader::Read(result.File);
    } catch (const SmallFile::NotRegular&) {
        result.Problem = result.File.string() + ": not a regular file" + kNone;
    } catch (const FileError& e) {
        result.Problem = std::string(e.what()) + kNone;
    }
    return result;
}

}  // namespace orvanta::app
