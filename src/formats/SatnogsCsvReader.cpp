// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/SatnogsCsvReader.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "formats/HexText.h"
#include "formats/LineStream.h"
#include "model/SplitFields.h"
#include "model/UtcTime.h"
#include "settings/Trim.h"

namespace orvanta {

namespace {

// The observer's name from the fields after the frame: the non-empty ones,
// joined by a blank.
std::string Observer(const std::vector<std::string_view>& fields) {
    std::string name;
    // Fields 0 and 1 are the time and the frame. For "t|ab|Jo | |Kim" the name is "Jo Kim".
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
    // A second field that reads as hex marks a data line, even when every field holds only name
    // characters.
    return fields.size() >= 2 && !first.empty() &&
           std::isalpha(static_cast<unsigned char>(first[0])) && !HexText::Bytes(Trim(fields[1])) &&
           std::all_of(fields.begin(), fields.end(), [&](std::string_view field) {
               // The fields are checked untrimmed, so the blank is allowed and padded names still
               // pass.
               return std::all_of(field.begin(), field.end(), nameCharacter);
           });
}

}  // namespace

bool SatnogsCsvReader::Claims(std::string_view line) {
    const std::size_t bar = line.find('|');
    // Only the text before the first "|" is tried as a time. The frame after it is not looked at.
    return bar != std::string_view::npos && UtcTime::ParseMs(Trim(line.substr(0, bar))).has_value();
}

namespace {

class CsvStream : public ListStream {
  public:
    explicit CsvStream(FrameListHandler& handler)
        : handler_(handler), lines_([this](const LineStream::Line& line) { Read(line); }) {}

    void Feed(std::string_view piece) override { lines_.Feed(piece); }
    void Finish() override { lines_.Finish(); }

  private:
    void Read(const LineStream::Line& line);
    // The frame of a line that holds one; otherwise the reason, told.
    void ReadFields(const std::vector<std::string_view>& fields, std::uint64_t number);

    FrameListHandler& handler_;
    LineStream lines_;
    bool first_ = true;  // no line with more than blanks read yet
};

void CsvStream::Read(const LineStream::Line& line) {
    // Blank lines return before first_ is cleared, so a header after blank lines is still
    // recognized.
    if (Trim(line.Text).empty()) {
        return;
    }
    const auto fields = SplitFields(line.Text, '|');
    // The exchange clears first_ on the first non-blank line whether or not it is a header. A cut
    // line is never taken as one.
    if (std::exchange(first_, false) && !line.Cut && IsHeader(fields)) {
        handler_.OnHeader();
        return;
    }
    // Every non-blank data line is counted before its outcome is known, so bad lines are counted
    // among the lines.
    handler_.OnLine();
    if (line.Cut) {
        handler_.OnBadLine(line.Number, LineStream::CutReason());
        return;
    }
    ReadFields(fields, line.Number);
}

void CsvStream::ReadFields(const std::vector<std::string_view>& fields, std::uint64_t number) {
    // The checks run in order, and only the first one that fails is reported for the line.
    if (fields.size() < 2) {
        handler_.OnBadLine(number, "no \"|\" between time and frame");
        return;
    }
    const auto ms = UtcTime::ParseMs(Trim(fields[0]));
    if (!ms) {
        handler_.OnBadLine(number, "no reception time YYYY-MM-DD HH:MM:SS");
        return;
    }
    if (*ms > UtcTime::LastMs) {
        handler_.OnBadLine(number, "the reception time is past the year 9999");
        return;
    }
    auto bytes = HexText::Bytes(Trim(fields[1]));
    if (!bytes) {
        handler_.OnBadLine(number, "the frame is not hex bytes");
        return;
    }
    // The time is known to be set here, so each frame that passes carries a reception time.
    ReceivedFrame frame{std::move(*bytes), ms, {}};
    if (std::string observer = Observer(fields); !observer.empty()) {
        frame.Observers.push_back(std::move(observer));
    }
    handler_.OnFrame(std::move(frame));
}

}  // namespace

std::unique_ptr<ListStream> SatnogsCsvReader::Stream(FrameListHandler& handler) {
    // Each call gives a fresh stream with its own line numbers and header state.
    return std::make_unique<CsvStream>(handler);
}

}  // namespace orvanta
