// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/TextDecoding.h"

#include <cstdint>

#include "model/Utf8.h"

namespace orvanta::definition {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string DecodeText(std::string_view bytes, Encoding encoding) {
    std::string out;
    // The output is at least as long as the input in both encodings, so the input size is
    // reserved.
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        if (encoding == Encoding::Ascii) {
            const char c = bytes[at++];
            // In Ascii each byte of 0x80 or above becomes one kReplacement.
            if (static_cast<std::uint8_t>(c) < 0x80) {
                out.push_back(c);
            } else {
                out += kReplacement;
            }
            continue;
        }
        const std::string_view rest = bytes.substr(at);
        // A sequence length of 0 means the bytes at `at` start no valid sequence. A valid sequence
        // is copied unchanged.
        const std::size_t valid = Utf8::SequenceLength(rest);
        if (valid != 0) {
            out.append(rest.substr(0, valid));
            at += valid;
        } else {
            out += kReplacement;
            // A single kReplacement stands for the span that Utf8::WellFormedPrefix reports for
            // the rest, and the loop then skips past that span.
            at += Utf8::WellFormedPrefix(rest);
        }
    }
    return out;
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        // Continuation bytes (10xxxxxx) are not counted, so each code point counts once: the two
        // bytes C3 A9 count as 1.
        count += (static_cast<std::uint8_t>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace orvanta::definition
