// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definition/DefinitionReader.h"
#include "definition/FrameParser.h"
#include "export/FieldJson.h"

namespace orvanta::test {

// A definition's fields of one frame as `name=json` lines, absent fields
// as `name absent`, or "fails: reason" when the frame does not parse.
inline std::string DecodeFields(const definition::Definition& d,
                                const std::vector<std::uint8_t>& frame) {
    definition::FrameParser parser(d);
    if (!parser.Parse(frame)) {
        return "fails: " + parser.Failure();
    }
    std::string out;
    for (std::size_t i = 0; i < d.channels.size(); ++i) {
        const definition::FieldValue v = parser.Field(i);
        out += d.channels[i].name;
        if (v.Present()) {
            out += "=";
            FieldJson::AppendValue(out, v);
        } else {
            out += " absent";
        }
        out += "\n";
    }
    return out;
}

// Why the definition is refused (the whole message), or "accepted".
inline std::string RefusalOf(const std::string& ksy, const std::string& file) {
    try {
        definition::ReadDefinitionText(ksy, file);
        return "accepted";
    } catch (const definition::DefinitionError& e) {
        return e.what();
    }
}

}  // namespace orvanta::test
