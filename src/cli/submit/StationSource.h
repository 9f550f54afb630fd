// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "settings/StationSettings.h"
#include "settings/UserFolders.h"

namespace orvanta::cli {

// The station as the command line and "conf.ini" describe it; the command
// line wins. The file is the one named with --config, else the one the
// window reads: beside the program, else in the user's settings folder.
namespace StationSource {

// What the operator should know about the file goes to `notes`. Throws
// FileError when the file named with --config is missing.
StationSettings Load(const std::string& configFile, const StationSettings& options,
                     const UserFolders& folders, std::vector<std::string>& notes);

}  // namespace StationSource

}  // namespace orvanta::cli
