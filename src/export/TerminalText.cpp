// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/TerminalText.h"

#include <cstdint>

#include "model/Utf8.h"

namespace orvanta::TerminalText {

namespace {

// Indexed by a nibble, so the escapes come out in lower case.
constexpr char kHexDigits[] = "0123456789abcdef";

// Judges single bytes: below 0x20, DEL and 0x80-0x9F, which in Windows-1252 text are characters of
// their own.
bool IsControl(unsigned char c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void AppendByteEscape(std::string& out, unsigned char c) {
    // High nibble first, so byte 0x1B becomes the four characters \x1b.
    const char escaped[] = {'\\', 'x', kHexDigits[c >> 4], kHexDigits[c & 0x0F]};
    out.append(escaped, sizeof escaped);
}

void AppendBytesEscaped(std::string& out, std::string_view bytes) {
    for (const char ch : bytes) {
        AppendByteEscape(out, static_cast<unsigned char>(ch));
    }
}

// The code point of a well-formed UTF-8 sequence (Utf8::SequenceLength's).
std::uint32_t CodePoint(std::string_view sequence) {
    // Indexed by the sequence's length, 1 to 4, giving the payload bits of its lead byte; slot 0
    // is never used.
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    std::uint32_t c = static_cast<unsigned char>(sequence[0]) & kLeadBits[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        c = (c << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3Fu);
    }
    return c;
}

// These are code points, not bytes: a C1 control here is a two-byte sequence, so a character whose
// UTF-8 holds bytes 0x80-0x9F is kept.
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
        const std::size_t length = Utf8::SequenceLength(text);
        // A byte that starts no well-formed sequence is escaped alone, and reading resumes at the
        // next byte, so the characters after it are still kept whole.
        if (length == 0) {
            AppendByteEscape(out, static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        const std::string_view character = text.substr(0, length);
        const std::uint32_t codePoint = CodePoint(character);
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
