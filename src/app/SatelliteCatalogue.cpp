// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteCatalogue.h"

#include <algorithm>
#include <system_error>

#include "definition/DefinitionReader.h"

namespace orvanta::app::SatelliteCatalogue {

namespace {

// A folder that does not exist or cannot be listed offers nothing.
std::vector<std::filesystem::path> DefinitionsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code failed;
    // The error_code overloads report a failed listing instead of throwing; a failure ends the
    // loop and keeps the files found so far.
    for (std::filesystem::directory_iterator it(folder, failed), end; !failed && it != end;
         it.increment(failed)) {
        // The extension must be exactly ".ksy". is_regular_file follows a symbolic link, so a link
        // to a definition is listed too.
        if (it->path().extension() == ".ksy" && it->is_regular_file(failed)) {
            files.push_back(it->path());
        }
    }
    // Sorting keeps the menu order independent of the order in which the directory lists its
    // entries.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::filesystem::path> Folders(const std::filesystem::path& dataFolder,
                                           const std::filesystem::path& programFolder) {
    // For a program in /usr/bin the installed folder is /usr/share/orvanta/satellites. The user's
    // folder comes first in the list.
    return {dataFolder / "satellites",
            programFolder.parent_path() / "share" / "orvanta" / "satellites"};
}

SatelliteChoice Describe(const std::filesystem::path& file) {
    SatelliteChoice choice{file.filename().string(), file, {}};
    try {
        const definition::Definition satellite = definition::ReadDefinitionFile(file);
        choice.Name = satellite.title.empty() ? satellite.id : satellite.title;
    } catch (const FileError& failure) {
        choice.Problem = failure.what();
    }
    return choice;
}

std::vector<SatelliteChoice> List(const std::vector<std::filesystem::path>& folders) {
    // The built-in entry is always first. A file name found in both folders is listed twice.
    std::vector<SatelliteChoice> choices{{BuiltInName, {}, {}}};
    for (const auto& folder : folders) {
        for (const auto& file : DefinitionsIn(folder)) {
            choices.push_back(Describe(file));
        }
    }
    return choices;
}

}  // namespace orvanta::app::SatelliteCatalogue
