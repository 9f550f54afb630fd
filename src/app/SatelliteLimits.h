// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "definition/Definition.h"
#include "limits/LimitTable.h"

namespace orvanta::app {

// The limits of a satellite defined by data: `limits-ID.ini` (ID the
// definition's meta id), one section per field name, looked for in the
// same places as the built-in beacon's limits.ini. A satellite's own file,
// so the built-in beacon's captions never meet another satellite's fields.
namespace SatelliteLimits {

struct Result {
    LimitTable Table;
    std::filesystem::path File;  // the file read; empty when there is none
    std::string Problem;         // file, line and reason; empty when sound
};

std::string FileName(const definition::Definition& satellite);

// The first of `folders` holding the satellite's limits file is read; an
// unsound file gives no limits and its problem.
Result Load(const definition::Definition& satellite,
            const std::vector<std::filesystem::path>& folders);

}  // namespace SatelliteLimits

}  // namespace orvanta::app
