// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FieldJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "export/JsonText.h"

namespace orvanta::FieldJson {

void AppendHex(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
}

void AppendValue(std::string& out, const definition::FieldValue& value) {
    using Kind = definition::FieldValue::Kind;
    switch (value.kind) {
        case Kind::Integer:
            out.append(value.integer.ToString());
            return;
        case Kind::Float: {
            if (!std::isfinite(value.number)) {
                out.append("null");
                return;
            }
            char text[32];
            const auto [end, ec] = std::to_chars(text, text + sizeof text, value.number);
            out.append(text, end);
            return;
        }
        case Kind::Boolean:
            out.append(value.boolean ? "true" : "false");
            return;
        case Kind::Text:
            JsonText::AppendUtf8(out, value.text);
            return;
        case Kind::Bytes:
            out.push_back('"');
            AppendHex(out, value.text);
            out.push_back('"');
            return;
        case Kind::Absent:
            out.append("null");
            return;
    }
}

}  // namespace orvanta::FieldJson
