// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "definition/Definition.h"
#include "definition/FrameParser.h"
#include "export/NumberTextCache.h"

namespace orvanta {

// The output formats' pieces for a beacon of a satellite defined by data,
// its fields named as the definition's channels are. Fields the
// beacon does not reach are left out (JSON, text) or empty (CSV),
// never written as 0.
namespace SatelliteBeaconText {

// A definition's JSON texts that are the same in every line: its id and
// each field's key, escaped once per run rather than once per beacon.
struct JsonNames {
    explicit JsonNames(const definition::Definition& satellite);

    const definition::Definition* satellite;
    std::string head;               // `"satellite": "ID", "fields": {`
    std::vector<std::string> keys;  // `"name": ` by field
};

// `"satellite": "ID", "fields": {"name": value, ...}` for a JSON line;
// `names` must be the beacon's satellite's. Floats go through `floats`, a
// cache of JSON number texts, since a pass repeats most of its values.
void AppendJsonFields(std::string& out, const JsonNames& names, NumberTextCache& floats,
                      definition::FrameParser& beacon);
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
