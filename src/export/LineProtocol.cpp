// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/LineProtocol.h"

#include <charconv>
#include <cmath>

namespace orvanta::LineProtocol {

namespace {

void AppendEscaped(std::string& out, std::string_view text, std::string_view special) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        // A backslash stands for itself before any other character, but at
        // the end it would escape the separator that follows, and the
        // servers keep no escape for it.
        if (byte < 0x20 || byte == 0x7f || (c == '\\' && i + 1 == text.size())) {
            out += '_';
            continue;
        }
        if (special.find(c) != std::string_view::npos) {
            out += '\\';
        }
        out += c;
    }
}

}  // namespace

void AppendMeasurement(std::string& out, std::string_view name) {
    AppendEscaped(out, name, ", ");
}

void AppendKey(std::string& out, std::string_view key) {
    AppendEscaped(out, key, ",= ");
}

bool AppendFloat(std::string& out, double value) {
    if (!std::isfinite(value)) {
        return false;
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
    return true;
}

}  // namespace orvanta::LineProtocol
