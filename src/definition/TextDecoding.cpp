// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/TextDecoding.h"

#include <cstdint>

namespace orvanta::definition {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at `at`, or the length of the
// maximal ill-formed prefix to replace (at least 1), with `valid` telling.
std::size_t Sequence(std::string_view s, std::size_t at, bool& valid) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(at);
    valid = true;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t need = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        valid = false;
        return 1;
    }
    std::size_t i = 1;
    for (; i <= need; ++i) {
        if (at + i >= s.size() || byte(at + i) < low || byte(at + i) > high) {
            valid = false;
            return i;
        }
        low = 0x80;
        high = 0xBF;
    }
    return i;
}

}  // namespace

std::string DecodeText(std::string_view bytes, Encoding encoding) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        if (encoding == Encoding::Ascii) {
            const char c = bytes[at++];
            if (static_cast<std::uint8_t>(c) < 0x80) {
                out.push_back(c);
            } else {
                out += kReplacement;
            }
            continue;
        }
        bool valid = false;
        const std::size_t n = Sequence(bytes, at, valid);
        if (valid) {
            out.append(bytes.substr(at, n));
        } else {
            out += kReplacement;
        }
        at += n;
    }
    return out;
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        count += (static_cast<std::uint8_t>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace orvanta::definition
