// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string_view>

#include "formats/FrameListHandler.h"
#include "formats/ListStream.h"

namespace orvanta {

// A station database's export: one frame a line, fields separated by "|",
// no header. Field 1 is the reception time in UTC without a zone mark
// ("2024-03-10 09:53:03"), field 2 the frame in hex without the KISS command
// byte; further fields, when present, name the observer. A first line of
// field names ("timestamp|frame|observer") is a header. Empty lines are
// skipped; any other line that cannot be read is reported and skipped.
// The lines are read one by one as the text comes.
namespace SatnogsCsvReader {

// Whether a line begins with a reception time and a "|".
bool Claims(std::string_view line);
std::unique_ptr<ListStream> Stream(FrameListHandler& handler);

}  // namespace SatnogsCsvReader

}  // namespace orvanta
