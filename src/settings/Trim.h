// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace orvanta {

// The blanks around a word in the files and options an operator writes:
// spaces, tabs, and the line ends an editor on another system leaves.
inline constexpr std::string_view Blanks = " \t\r\n";

// `text` without the blanks at either end.
std::string_view Trim(std::string_view text);

}  // namespace orvanta
