// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orvanta {

// One channel as the report shows it: caption, value text and unit, exactly
// as they stand in the window.
struct TlmEntry {
    std::string Caption;
    std::string ValueText;
    std::string Unit;
};

}  // namespace orvanta
