// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/FormEncoding.h"

namespace orvanta {

namespace {

// The unreserved set of form encoding. '~' is not in it, so it becomes %7E.
bool KeptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

}  // namespace

std::string FormEncoding::EncodeText(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    // Every byte turns into one or three characters, so the result is never shorter than the
    // input.
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (KeptAsIs(u)) {
            encoded += c;
        } else if (u == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            // High half first, in upper case: byte 0xE9 becomes "%E9".
            encoded += kDigits[u >> 4];
            encoded += kDigits[u & 0x0f];
        }
    }
    return encoded;
}

std::string FormEncoding::Encode(std::span<const Field> fields) {
    std::string body;
    for (const Field& field : fields) {
        // The "&" goes only between pairs, so an empty span gives an empty body, while a pair with
        // empty name and value still gives "=".
        if (!body.empty()) {
            body += '&';
        }
        body += EncodeText(field.first);
        body += '=';
        body += EncodeText(field.second);
    }
    return body;
}

}  // namespace orvanta
