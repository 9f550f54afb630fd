// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/JsonText.h"

#include "export/DecimalDigits.h"
#include "model/Utf8.h"
#include "model/Windows1252.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace orvanta {

namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void AppendEscaped(std::string& out, char32_t c) {
    switch (c) {
        case '\n':
            out.append("\\n");
            return;
        case '\r':
            out.append("\\r");
            return;
        case '\t':
            out.append("\\t");
            return;
        default:
            break;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out.append("\\u00");
    out.push_back(kHex[(c >> 4) & 0xF]);
    out.push_back(kHex[c & 0xF]);
}

// Length of the UTF-8 sequence at `s`, or 0 when it is not well formed.
bool IsUtf8(std::string_view s) {
    while (!s.empty()) {
        const std::size_t n = Utf8::SequenceLength(s);
        if (n == 0) {
            return false;
        }
        s.remove_prefix(n);
    }
    return true;
}

// Printable ASCII without a quote or backslash: the same bytes in every
// reading and needing no escape, as nearly every label, time and path is.
bool IsPlain(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char byte) {
        return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\';
    });
}

void AppendQuoted(std::string& out, std::string_view plain) {
    out.push_back('"');
    out.append(plain);
    out.push_back('"');
}

}  // namespace

void JsonText::AppendPath(std::string& out, std::string_view path) {
    if (IsPlain(path)) {
        AppendQuoted(out, path);
        return;
    }
    if (!IsUtf8(path)) {
        AppendString(out, path);
        return;
    }
    AppendUtf8(out, path);
}

void JsonText::AppendUtf8(std::string& out, std::string_view utf8) {
    out.push_back('"');
    for (char byte : utf8) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(byte);
        } else if (c < 0x20 || c == 0x7F) {
            AppendEscaped(out, c);
        } else {
            out.push_back(byte);
        }
    }
    out.push_back('"');
}

void JsonText::AppendString(std::string& out, std::string_view windows1252) {
    if (IsPlain(windows1252)) {
        AppendQuoted(out, windows1252);
        return;
    }
    out.push_back('"');
    for (char byte : windows1252) {
        const char32_t c = Windows1252::CodePoint(static_cast<unsigned char>(byte));
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (IsControl(c)) {
            AppendEscaped(out, c);
        } else {
            Windows1252::AppendUtf8(out, c);
        }
    }
    out.push_back('"');
}

char* JsonText::WriteNumber(char* out, double value) {
    if (!std::isfinite(value)) {
        static constexpr char kNull[] = "null";
        return std::copy(kNull, kNull + 4, out);
    }
    // Counters and raw readings, most of a line, are whole: their digits
    // cost less than the shortest conversion, which writes the same text.
    if (const auto whole = DecimalDigits::PlainWhole(value)) {
        return DecimalDigits::Write(out, *whole);
    }
    return std::to_chars(out, out + 31, value).ptr;
}

}  // namespace orvanta
