// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace orvanta {

// How a frame list's text is encoded. Lists are read as single bytes
// (ASCII, UTF-8 or Windows-1252); editors on some systems put a UTF-8
// byte-order mark in front, and some save UTF-16, which is not read.
namespace TextEncoding {

inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view Utf16Refusal =
    "UTF-16 text, which is not read: save the list as UTF-8";

// `text` without a UTF-8 byte-order mark in front.
inline std::string_view WithoutBom(std::string_view text) {
    return text.starts_with(Utf8Bom) ? text.substr(Utf8Bom.size()) : text;
}

namespace detail {

// Whether every code unit of the first `units` is ASCII text (a printable
// byte or a line's own control byte) in its byte at `low`, 0 in the other.
inline bool AsciiUnits(std::string_view text, std::size_t units, std::size_t low) {
    for (std::size_t i = 0; i < units; ++i) {
        const auto b = static_cast<unsigned char>(text[2 * i + low]);
        const bool textByte = (b >= 0x20 && b < 0x7F) || b == '\t' || b == '\r' || b == '\n';
        if (!textByte || text[2 * i + 1 - low] != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace detail

// A UTF-16 byte-order mark, or without one, ASCII text in either byte order:
// a 0 beside each text byte, which no text list and no KISS log holds.
inline bool IsUtf16(std::string_view head) {
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
        return true;
    }
    const std::size_t units = std::min<std::size_t>(head.size() / 2, 32);
    return units >= 2 && (detail::AsciiUnits(head, units, 0) || detail::AsciiUnits(head, units, 1));
}

// The ASCII characters of UTF-16 text, any other as "?", so that what the
// text holds can be told; its byte order from the mark, else from the 0s.
inline std::string Utf16Ascii(std::string_view text) {
    std::size_t low = 0;
    if (text.starts_with("\xFE\xFF") ||
        (!text.starts_with("\xFF\xFE") && !text.empty() && text[0] == 0)) {
        low = 1;
    }
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        text.remove_prefix(2);
    }
    std::string ascii;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto b = static_cast<unsigned char>(text[i + low]);
        ascii += text[i + 1 - low] == 0 && b < 0x80 ? static_cast<char>(b) : '?';
    }
    return ascii;
}

}  // namespace TextEncoding

}  // namespace orvanta
