// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/TerminalText.h"

#include <cstdint>

namespace orvanta::TerminalText {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool IsControl(unsigned char c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void AppendByteEscape(std::string& out, unsigned char c) {
    const char escaped[] = {'\\', 'x', kHexDigits[c >> 4], kHexDigits[c & 0x0F]};
    out.append(escaped, sizeof escaped);
}

void AppendBytesEscaped(std::string& out, std::string_view bytes) {
    for (const char ch : bytes) {
        AppendByteEscape(out, static_cast<unsigned char>(ch));
    }
}

// The length of the well-formed UTF-8 character at the start of `text`
// (no overlong forms, no surrogates, nothing beyond U+10FFFF) and its code
// point; 0 when the first byte starts none.
std::size_t DecodeCharacter(std::string_view text, std::uint32_t& codePoint) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    if (codePoint < lowest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsShownEscaped(std::uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||  // C0, DEL, C1
           c == 0x2028 || c == 0x2029 ||            // line and paragraph separators
           (c >= 0x202A && c <= 0x202E) ||          // embeddings and overrides
           (c >= 0x2066 && c <= 0x2069);            // isolates
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out.append("\\\\");
        } else if (IsControl(c)) {
            AppendByteEscape(out, c);
        } else {
            out.push_back(ch);
        }
    }
}

void AppendEscapedUtf8(std::string& out, std::string_view text) {
    while (!text.empty()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeCharacter(text, codePoint);
        if (length == 0) {
            AppendByteEscape(out, static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        const std::string_view character = text.substr(0, length);
        if (codePoint == '\\') {
            out.append("\\\\");
        } else if (IsShownEscaped(codePoint)) {
            AppendBytesEscaped(out, character);
        } else {
            out.append(character);
        }
        text.remove_prefix(length);
    }
}

}  // namespace orvanta::TerminalText
