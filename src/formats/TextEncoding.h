// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// How much of a text's beginning IsUtf16 looks at.
inline constexpr std::size_t HeadBytes = 64;

// `text` without a UTF-8 byte-order mark in front.
std::string_view WithoutBom(std::string_view text);

// A UTF-16 byte-order mark, or without one, ASCII text in either byte order:
// a 0 beside each text byte, which no text list and no KISS log holds.
bool IsUtf16(std::string_view head);

// The ASCII characters of UTF-16 text, any other as "?", so that what the
// text holds can be told; its byte order from the mark, else from the 0s.
std::string Utf16Ascii(std::string_view text);

}  // namespace TextEncoding

}  // namespace orvanta
