// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/InputFormatDetector.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "formats/InputFormats.h"
#include "formats/TextEncoding.h"
#include "settings/TextLines.h"
#include "settings/Trim.h"

namespace orvanta {

namespace {

// The format that opens the text, or else the one most of its lines are
// claimed by (the first in the table's order on a tie); KISS when none is.
InputFormat Vote(std::string_view text) {
    const auto formats = InputFormats::All();
    for (const InputFormatEntry& format : formats) {
        if (format.Opens != nullptr && format.Opens(text)) {
            return format.Format;
        }
    }
    std::vector<std::size_t> votes(formats.size());
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (Trim(line).empty()) {
            continue;
        }
        const auto claims = std::find_if(formats.begin(), formats.end(), [line](const auto& f) {
            return f.Claims != nullptr && f.Claims(line);
        });
        if (claims != formats.end()) {
            ++votes[static_cast<std::size_t>(claims - formats.begin())];
        }
    }
    const auto most = std::max_element(votes.begin(), votes.end());
    return *most == 0 ? InputFormat::Kiss
                      : formats[static_cast<std::size_t>(most - votes.begin())].Format;
}

// The head without its last line when the input goes on past it, as that
// line may be cut anywhere; a head of one line is kept whole.
std::string_view WholeLines(std::string_view head, bool goesOn) {
    const std::size_t end = head.find_last_of("\r\n");
    return goesOn && end != std::string_view::npos ? head.substr(0, end + 1) : head;
}

}  // namespace

InputFormat InputFormatDetector::Detect(std::span<const std::uint8_t> head) {
    const bool goesOn = head.size() >= HeadSize;
    head = head.first(std::min(head.size(), HeadSize));
    const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
    if (TextEncoding::IsUtf16(text)) {
        // Told as the list it holds, whose reader then names why it is not
        // read; a KISS log is never UTF-16 text.
        const InputFormat format = Vote(WholeLines(TextEncoding::Utf16Ascii(text), goesOn));
        return format == InputFormat::Kiss ? InputFormat::Hex : format;
    }
    return Vote(WholeLines(TextEncoding::WithoutBom(text), goesOn));
}

}  // namespace orvanta
