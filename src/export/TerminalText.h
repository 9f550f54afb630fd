// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// Texts from the satellite and the logger as the text format shows them.
// A log is outside input: one of its bytes must not move the cursor, retitle
// the terminal or start a line that looks like the program's own, so C0
// controls (line breaks included), DEL and C1 controls are written as
// \xHH, and the backslash as \\ so an escape cannot be forged either.
namespace TerminalText {

void AppendEscaped(std::string& out, std::string_view text);

}  // namespace TerminalText

}  // namespace orvanta
