// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsFile.h"

#include <system_error>

namespace orvanta {

std::filesystem::path SettingsFile::Find(std::string_view name,
                                         const std::filesystem::path& programFolder,
                                         const std::filesystem::path& userConfigFolder) {
    // The program's folder is tried first, so a file beside the program wins over the user's.
    for (const std::filesystem::path* folder : {&programFolder, &userConfigFolder}) {
        if (folder->empty()) {
            continue;
        }
        const std::filesystem::path file = *folder / name;
        std::error_code ec;
        // symlink_status does not follow the link, so a link whose target is gone is still
        // returned.
        if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
            return file;
        }
    }
    // An empty path: neither folder holds the file.
    return {};
}

}  // namespace orvanta
