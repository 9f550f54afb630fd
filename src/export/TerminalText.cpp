// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/TerminalText.h"

namespace orvanta::TerminalText {

namespace {

bool IsControl(unsigned char c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out.append("\\\\");
        } else if (IsControl(c)) {
            const char escaped[] = {'\\', 'x', kHex[c >> 4], kHex[c & 0x0F]};
            out.append(escaped, sizeof escaped);
        } else {
            out.push_back(ch);
        }
    }
}

}  // namespace orvanta::TerminalText
