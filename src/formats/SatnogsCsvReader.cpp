// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/SatnogsCsvReader.h"

#include <vector>

#include "formats/HexText.h"
#include "model/SplitFields.h"
#include "model/UtcTime.h"
#include "settings/TextLines.h"
#include "settings/Trim.h"

namespace orvanta {

namespace {

// The observer's name from the fields after the frame: the non-empty ones,
// joined by a blank.
std::string Observer(const std::vector<std::string_view>& fields) {
    std::string name;
    for (std::size_t i = 2; i < fields.size(); ++i) {
        const std::string_view field = Trim(fields[i]);
        if (!field.empty()) {
            name.append(name.empty() ? "" : " ").append(field);
        }
    }
    return name;
}

}  // namespace

bool SatnogsCsvReader::Detects(std::string_view head) {
    const std::string_view line = TextLines::FirstFilled(head);
    const std::size_t bar = line.find('|');
    return bar != std::string_view::npos && UtcTime::ParseMs(line.substr(0, bar)).has_value();
}

void SatnogsCsvReader::Read(std::string_view text, FrameListHandler& handler) {
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (Trim(line).empty()) {
            continue;
        }
        handler.OnLine();
        const auto fields = SplitFields(line, '|');
        if (fields.size() < 2) {
            handler.OnBadLine(lines.Number(), "no \"|\" between time and frame");
            continue;
        }
        const auto ms = UtcTime::ParseMs(Trim(fields[0]));
        if (!ms) {
            handler.OnBadLine(lines.Number(), "no reception time YYYY-MM-DD HH:MM:SS");
            continue;
        }
        if (*ms > UtcTime::LastMs) {
            handler.OnBadLine(lines.Number(), "the reception time is past the year 9999");
            continue;
        }
        auto bytes = HexText::Bytes(Trim(fields[1]));
        if (!bytes) {
            handler.OnBadLine(lines.Number(), "the frame is not hex bytes");
            continue;
        }
        ReceivedFrame frame{std::move(*bytes), ms, {}};
        if (std::string observer = Observer(fields); !observer.empty()) {
            frame.Observers.push_back(std::move(observer));
        }
        handler.OnFrame(std::move(frame));
    }
}

}  // namespace orvanta
