// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FieldText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "export/FieldJson.h"
#include "export/ValueText.h"

namespace orvanta::FieldText {

namespace {

using Kind = definition::FieldValue::Kind;

void AppendFloat(std::string& out, double value) {
    // NonFiniteText returns null for finite values; NaN and the infinities take the CSV's texts
    // instead of to_chars' own.
    if (const char* special = ValueText::NonFiniteText(value)) {
        out.append(special);
        return;
    }
    char text[32];
    // The shortest round-trip text of any double fits well inside 32 characters.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}

}  // namespace

void AppendExact(std::string& out, const definition::FieldValue& value) {
    switch (value.kind) {
        case Kind::Integer:
            value.integer.AppendTo(out);
            return;
        case Kind::Float:
            AppendFloat(out, value.number);
            return;
        case Kind::Boolean:
            out.append(value.boolean ? "true" : "false");
            return;
        case Kind::Text:
            out.append(value.text);
            return;
        case Kind::Bytes:
            FieldJson::AppendHex(out, value.text);
            return;
        case Kind::Absent:
            // An absent value appends nothing.
            return;
    }
}

void AppendShown(std::string& out, const definition::FieldValue& value, int decimals) {
    // Integers, texts, negative decimals, NaN and the infinities all fall back to the exact form;
    // for example, an Integer with decimals 2 stays whole.
    if (value.kind != Kind::Float || decimals < 0 || !std::isfinite(value.number)) {
        AppendExact(out, value);
        return;
    }
    // The fixed form of the largest double has 309 digits before the point, so 400 characters
    // leave room for that plus a moderate number of decimals.
    char text[400];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value.number, std::chars_format::fixed, decimals);
    // If the text does not fit, nothing is appended, because the range from text to text is empty;
    // for example, 3.14159 with 2 decimals gives "3.14".
    out.append(text, ec == std::errc() ? end : text);
}

}  // namespace orvanta::FieldText
