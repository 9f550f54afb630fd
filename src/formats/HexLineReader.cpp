// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/HexLineReader.h"

#include "formats/HexText.h"
#include "formats/TextEncoding.h"
#include "settings/TextLines.h"
#include "settings/Trim.h"

namespace orvanta {

bool HexLineReader::Claims(std::string_view line) {
    if (const std::size_t bar = line.rfind('|'); bar != std::string_view::npos) {
        line.remove_prefix(bar + 1);
    }
    return line.find_first_not_of("0123456789abcdefABCDEF \t") == std::string_view::npos &&
           !Trim(line).empty();
}

void HexLineReader::Read(std::string_view text, FrameListHandler& handler) {
    TextLines lines(TextEncoding::WithoutBom(text));
    std::string_view line;
    while (lines.Next(line)) {
        if (const std::size_t bar = line.rfind('|'); bar != std::string_view::npos) {
            line.remove_prefix(bar + 1);
        }
        if (Trim(line).empty()) {
            continue;
        }
        handler.OnLine();
        auto bytes = HexText::Bytes(line);
        if (!bytes) {
            handler.OnBadLine(lines.Number(), "not hex bytes");
            continue;
        }
        handler.OnFrame(ReceivedFrame{std::move(*bytes), std::nullopt, {}});
    }
}

}  // namespace orvanta
