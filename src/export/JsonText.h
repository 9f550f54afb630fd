// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// JSON pieces for the jsonl output, written straight into a buffer.
namespace JsonText {

// A quoted JSON string from single-byte Windows-1252 text, in UTF-8;
// the five bytes that code page leaves undefined map to the same-valued
// code points. Control characters are escaped.
void AppendString(std::string& out, std::string_view windows1252);

// A quoted JSON string of text known to be UTF-8 (a satellite definition's
// names and decoded texts): kept as it is, control characters escaped.
void AppendUtf8(std::string& out, std::string_view utf8);

// A path as the system gave it: kept as it is when it is UTF-8 (the
// usual case on Linux), else read as Windows-1252 like the logs' texts.
void AppendPath(std::string& out, std::string_view path);

// The shortest text that reads back as the same double, at `out` (at
// most 31 characters); null for NaN and infinities, which JSON cannot carry.
char* WriteNumber(char* out, double value);

}  // namespace JsonText

}  // namespace orvanta
