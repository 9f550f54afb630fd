// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "settings/StationSettings.h"
#include "settings/UserFolders.h"

namespace orvanta {

// What "conf.ini" chooses, over the defaults of the user's folders.
struct Configuration {
    std::string ImageFolder;  // put in front of a screenshot's file name
    bool ScreenshotShown = true;
    std::vector<std::string> Notes;  // what the operator should know about the file
    std::string RecordFolder;        // where live sessions are recorded; empty: the current folder
    StationSettings Station;
    UserFolders Folders;  // where the file was looked for and the program keeps its own files
};

}  // namespace orvanta
