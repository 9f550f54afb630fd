// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/SatnogsCsvReader.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "formats/HexText.h"
#include "formats/TextEncoding.h"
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

// Field names: the first begins with a letter, none holds more than
// letters, digits, blanks, "_" and "-", and the frame's is no hex.
bool IsHeader(const std::vector<std::string_view>& fields) {
    const auto nameCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ';
    };
    const std::string_view first = Trim(fields[0]);
    return fields.size() >= 2 && !first.empty() &&
           std::isalpha(static_cast<unsigned char>(first[0])) && !HexText::Bytes(Trim(fields[1])) &&
           std::all_of(fields.begin(), fields.end(), [&](std::string_view field) {
               return std::all_of(field.begin(), field.end(), nameCharacter);
           });
}

}  // namespace

bool SatnogsCsvReader::Claims(std::string_view line) {
    const std::size_t bar = line.find('|');
    return bar != std::string_view::npos && UtcTime::ParseMs(Trim(line.substr(0, bar))).has_value();
}

void SatnogsCsvReader::Read(std::string_view text, FrameListHandler& handler) {
    TextLines lines(TextEncoding::WithoutBom(text));
    std::string_view line;
    bool first = true;
    while (lines.Next(line)) {
        if (Trim(line).empty()) {
            continue;
        }
        const auto fields = SplitFields(line, '|');
        if (std::exchange(first, false) && IsHeader(fields)) {
            handler.OnHeader();
            continue;
        }
        handler.OnLine();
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
