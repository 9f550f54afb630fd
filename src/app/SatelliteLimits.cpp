// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteLimits.h"

#include <system_error>

#include "limits/LimitsFileReader.h"
#include "model/FileError.h"

namespace orvanta::app::SatelliteLimits {

std::string FileName(const definition::Definition& satellite) {
    return "limits-" + satellite.id + ".ini";
}

Result Load(const definition::Definition& satellite,
            const std::vector<std::filesystem::path>& folders) {
    // The table starts from the channel count, and File and Problem start empty; this value is
    // returned unchanged when no folder holds the file.
    Result result{LimitTable(satellite.channels.size()), {}, {}};
    for (const auto& folder : folders) {
        std::error_code failed;
        const auto file = folder / FileName(satellite);
        // If exists reports an error (for example, an unreadable folder), it returns false without
        // throwing, so that folder is just skipped.
        if (!std::filesystem::exists(file, failed)) {
            continue;
        }
        result.File = file;
        std::vector<std::string> names;
        for (const auto& channel : satellite.channels) {
            names.push_back(channel.name);
        }
        try {
            // The reader gets the field names in the definition's channel order.
            result.Table = LimitsFileReader::Read(file, names);
        } catch (const FileError& failure) {
            // On a FileError, File still names the file, and Table keeps its starting value.
            result.Problem = failure.what();
        }
        // Only the first folder holding the file is read, even when that file is unsound; later
        // folders are never tried.
        break;
    }
    return result;
}

}  // namespace orvanta::app::SatelliteLimits
