// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace orvanta::Utf8 {

inline bool Continuation(unsigned char b) {
    return b >= 0x80 && b <= 0xBF;
}

// What a lead byte promises: the sequence's length (0 for a byte that
// cannot lead) and the range of the second byte, which excludes overlong
// forms, encoded surrogates and code points beyond U+10FFFF.
struct Lead {
    std::size_t Length = 0;
    unsigned char Low = 0x80;
    unsigned char High = 0xBF;
};

inline Lead LeadOf(unsigned char lead) {
    if (lead < 0x80) {
        return {1};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
    }
    return {};
}

// How many bytes at the start of `s` (not empty) follow what their lead
// byte promises: the whole sequence when it is valid, else the maximal
// ill-formed part a decoder replaces with one U+FFFD (at least 1).
inline std::size_t WellFormedPrefix(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const Lead lead = LeadOf(byte(0));
    if (lead.Length <= 1) {
        return 1;
    }
    std::size_t i = 1;
    for (; i < lead.Length && i < s.size(); ++i) {
        const unsigned char low = i == 1 ? lead.Low : 0x80;
        const unsigned char high = i == 1 ? lead.High : 0xBF;
        if (byte(i) < low || byte(i) > high) {
            break;
        }
    }
    return i;
}

// The length of the valid UTF-8 sequence at the start of `s`, or 0.
inline std::size_t SequenceLength(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    const Lead lead = LeadOf(static_cast<unsigned char>(s[0]));
    return lead.Length != 0 && WellFormedPrefix(s) == lead.Length ? lead.Length : 0;
}

}  // namespace orvanta::Utf8
