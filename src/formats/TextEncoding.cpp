// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/TextEncoding.h"

#include <algorithm>
#include <cstddef>

namespace orvanta {

namespace {

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";

// The first code units looked at without a mark: enough to tell text
// from the few ASCII bytes a binary log may begin with.
constexpr std::size_t kUnitsLookedAt = TextEncoding::HeadBytes / 2;

bool TextByte(unsigned char b) {
    return (b >= 0x20 && b < 0x7F) || b == '\t' || b == '\r' || b == '\n';
}

// Whether every code unit of the first `units` holds a text byte at `low`
// and 0 in its other byte.
bool AsciiUnits(std::string_view text, std::size_t units, std::size_t low) {
    for (std::size_t i = 0; i < units; ++i) {
        if (!TextByte(static_cast<unsigned char>(text[2 * i + low])) ||
            text[2 * i + 1 - low] != 0) {
            return false;
        }
    }
    return true;
}

bool Marked(std::string_view text) {
    return text.starts_with(kLittleEndianMark) || text.starts_with(kBigEndianMark);
}

}  // namespace

std::string_view TextEncoding::WithoutBom(std::string_view text) {
    return text.starts_with(Utf8Bom) ? text.substr(Utf8Bom.size()) : text;
}

bool TextEncoding::IsUtf16(std::string_view head) {
    if (Marked(head)) {
        return true;
    }
    const std::size_t units = std::min(head.size() / 2, kUnitsLookedAt);
    return units >= 2 && (AsciiUnits(head, units, 0) || AsciiUnits(head, units, 1));
}

std::string TextEncoding::Utf16Ascii(std::string_view text) {
    const bool bigEndian =
        Marked(text) ? text.starts_with(kBigEndianMark) : !text.empty() && text[0] == 0;
    if (Marked(text)) {
        text.remove_prefix(2);
    }
    const std::size_t low = bigEndian ? 1 : 0;
    std::string ascii;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto b = static_cast<unsigned char>(text[i + low]);
        ascii += text[i + 1 - low] == 0 && b < 0x80 ? static_cast<char>(b) : '?';
    }
    return ascii;
}

}  // namespace orvanta
