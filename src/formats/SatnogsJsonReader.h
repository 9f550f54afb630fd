// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string_view>

#include "formats/FrameListHandler.h"
#include "formats/ListStream.h"

namespace orvanta {

// A station database's answer in JSON: an array of items, or an object whose
// "results" holds them. Each item has "frame" (hex, without the KISS command
// byte) and "timestamp" ("2021-01-05T22:28:09Z"), and may name its
// "observer" and "station_id". Items are numbered from 1 in place of lines,
// and each is read as soon as it is whole: where the text breaks off or is
// no JSON (a byte that is not UTF-8), the items before stand and the fault
// is one bad item, named with its byte offset. The text is read as it comes
// and never held whole; lists nested deeper than the parser's limit are such
// a fault too.
namespace SatnogsJsonReader {

// Whether the text opens a JSON list or object.
bool Opens(std::string_view head);
std::unique_ptr<ListStream> Stream(FrameListHandler& handler);

}  // namespace SatnogsJsonReader

}  // namespace orvanta
