// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "app/StationSettings.h"

namespace orvanta::app {

// What "conf.ini" chooses.
struct Configuration {
    std::string ImageFolder;  // put in front of a screenshot's file name
    bool ScreenshotShown = true;
    std::vector<std::string> Notes;  // what the operator should know about the file
    std::string RecordFolder;  // where live sessions are recorded; empty: the user's data folder
    StationSettings Station;
};

}  // namespace orvanta::app
