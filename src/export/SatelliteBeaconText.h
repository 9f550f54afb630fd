// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "definition/Definition.h"
#include "definition/FrameParser.h"

namespace orvanta {

// The output formats' pieces for a beacon of a satellite defined by data,
// its fields named as the definition's channels are. Fields the
// beacon does not reach are left out (JSON, text) or empty (CSV),
// never written as 0.
namespace SatelliteBeaconText {

// `"satellite": "ID", "fields": {"name": value, ...}` for a JSON line.
void AppendJsonFields(std::string& out, definition::FrameParser& beacon);
// The CSV header: every field name followed by ";", the line ended CR LF.
void AppendCsvHeader(std::string& out, const definition::Definition& satellite);
// One CSV line of the beacon's fields, as the header names them.
void AppendCsvRow(std::string& out, definition::FrameParser& beacon);
// `name = value unit` lines of the fields the beacon has, each ended by
// `lineEnd`, floats with the definition's decimals. Name, value and unit
// come from outside and go through `appendText`, so each output can keep
// its own rule for control bytes.
using TextAppender = void (*)(std::string& out, std::string_view text);
void AppendFieldLines(std::string& out, definition::FrameParser& beacon, std::string_view lineEnd,
                      TextAppender appendText);

}  // namespace SatelliteBeaconText

}  // namespace orvanta
