// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "limits/LimitTable.h"

namespace orvanta::app {

// Finds and reads the window's "limits.ini": the one beside the program,
// where "conf.ini" is kept, else the one in the user's configuration folder.
// Without either there are no limits. A file that cannot be read or is not
// sound gives no limits at all, as half a file's limits would pass values
// the operator meant to see coloured, and a problem to report once.
namespace LimitsLoader {

struct Result {
    LimitTable Table;
    std::filesystem::path File;  // the file read; empty when there is none
    std::string Problem;         // file, line and reason; empty when sound
};

// The file the window reads; empty when neither folder has one.
std::filesystem::path Locate(const std::filesystem::path& programFolder,
                             const std::filesystem::path& userConfigFolder);
Result Load(const std::filesystem::path& programFolder,
            const std::filesystem::path& userConfigFolder);

}  // namespace LimitsLoader

}  // namespace orvanta::app
