// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "definition/FieldValue.h"

namespace orvanta {

// A satellite definition's field values as JSON: integers exact, floats the
// shortest text that reads back as the same double (null for NaN and the
// infinities, which JSON cannot carry), booleans, texts as JSON strings and
// bytes as lowercase hex. An absent field is the caller's to leave out.
namespace FieldJson {

void AppendValue(std::string& out, const definition::FieldValue& value);
// A float's text at `out` (room for 31 characters), as AppendValue writes
// it; returns its end.
char* WriteFloat(char* out, double value);
// Lowercase hex digits, two a byte.
void AppendHex(std::string& out, std::string_view bytes);

}  // namespace FieldJson

}  // namespace orvanta
