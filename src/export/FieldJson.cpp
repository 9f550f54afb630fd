// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FieldJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "export/JsonText.h"

namespace orvanta::FieldJson {

void AppendHex(std::string& out, std::string_view bytes) {
    // The high four bits of each byte come first; for example, a byte of 0xA7 gives "a7", and an
    // empty input appends nothing.
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
}

char* WriteFloat(char* out, double value) {
    if (!std::isfinite(value)) {
        // JSON has no literal for NaN or the infinities, so they become null; only the four
        // letters are copied, with no terminator.
        static constexpr char kNull[] = "null";
        return std::copy(kNull, kNull + 4, out);
    }
    // std::to_chars with no format gives the shortest text that reads back as the same double.
    return std::to_chars(out, out + 31, value).ptr;
}

void AppendValue(std::string& out, const definition::FieldValue& value) {
    using Kind = definition::FieldValue::Kind;
    switch (value.kind) {
        case Kind::Integer:
            value.integer.AppendTo(out);
            return;
        case Kind::Float: {
            // 32 bytes cover the 31 characters WriteFloat may use.
            char text[32];
            out.append(text, WriteFloat(text, value.number));
            return;
        }
        case Kind::Boolean:
            out.append(value.boolean ? "true" : "false");
            return;
        case Kind::Text:
            // Texts go through JsonText::AppendUtf8, while bytes are given their quotes here,
            // around the hex.
            JsonText::AppendUtf8(out, value.text);
            return;
        case Kind::Bytes:
            out.push_back('"');
            AppendHex(out, value.text);
            out.push_back('"');
            return;
        case Kind::Absent:
            // An absent value that is passed in anyway writes null.
            out.append("null");
            return;
    }
}

}  // namespace orvanta::FieldJson
