// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// Outside texts as the program shows them on a terminal. A log and a
// definition are outside input: none of their bytes may move the cursor,
// retitle the terminal or start a line that looks like the program's own,
// so control characters are written as \xHH (each byte of one) and the
// backslash as \\, so that an escape cannot be forged either.
namespace TerminalText {

// Texts from the satellite and the logger, single bytes (Windows-1252):
// C0 controls (line breaks included), DEL and the C1 bytes 0x80-0x9F are
// escaped, the other bytes kept.
void AppendEscaped(std::string& out, std::string_view text);

// UTF-8 texts (a definition's names, units and texts, messages): every
// well-formed character is kept whole, so "€" stays "€", except C0, DEL
// and C1 controls, the line and paragraph separators and the bidirectional
// embeddings, overrides and isolates, which would reorder what the terminal
// shows. A byte that is not part of a well-formed character is escaped on
// its own.
void AppendEscapedUtf8(std::string& out, std::string_view text);

}  // namespace TerminalText

}  // namespace orvanta
