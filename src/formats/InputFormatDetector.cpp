// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/InputFormatDetector.h"

#include <algorithm>
#include <string_view>

#include "formats/HexText.h"
#include "model/UtcTime.h"
#include "settings/TextLines.h"
#include "settings/Trim.h"

namespace orvanta {

namespace {

bool IsBinary(std::uint8_t b) {
    return b == 0xC0 || (b < 0x20 && b != '\n' && b != '\r' && b != '\t');
}

// The first line that holds more than blanks; it may be cut at the head's end.
std::string_view FirstLine(std::string_view text) {
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (!Trim(line).empty()) {
            return line;
        }
    }
    return {};
}

bool IsHexLine(std::string_view line) {
    if (const std::size_t bar = line.rfind('|'); bar != std::string_view::npos) {
        line.remove_prefix(bar + 1);
    }
    return line.find_first_not_of("0123456789abcdefABCDEF \t") == std::string_view::npos &&
           line.find_first_not_of(" \t") != std::string_view::npos;
}

}  // namespace

InputFormat InputFormatDetector::Detect(std::span<const std::uint8_t> head) {
    head = head.first(std::min(head.size(), HeadSize));
    if (head.empty() || std::any_of(head.begin(), head.end(), IsBinary)) {
        return InputFormat::Kiss;
    }
    const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && (text[first] == '[' || text[first] == '{')) {
        return InputFormat::SatnogsJson;
    }
    const std::string_view line = FirstLine(text);
    const std::size_t bar = line.find('|');
    if (bar != std::string_view::npos && UtcTime::ParseMs(line.substr(0, bar))) {
        return InputFormat::SatnogsCsv;
    }
    if (IsHexLine(line)) {
        return InputFormat::Hex;
    }
    return InputFormat::Kiss;
}

}  // namespace orvanta
