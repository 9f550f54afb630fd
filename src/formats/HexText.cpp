// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/HexText.h"

namespace orvanta {

namespace {

// Converts between frame bytes and hex text: Bytes reads pairs of digits, allowing blanks and tabs
// between bytes, and UpperText writes two upper-case digits per byte. Nibble gives a digit's
// value, or -1 for any other character.
int Nibble(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> HexText::Bytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        // A digit with nothing after it, as in "A1 B", makes the whole text unreadable.
        if (i + 1 >= text.size()) {
            return std::nullopt;
        }
        const int high = Nibble(text[i]);
        const int low = Nibble(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
        i += 2;
    }
    // Text made only of blanks gives nothing, not an empty frame.
    if (bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

std::string HexText::UpperText(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

}  // namespace orvanta
