// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/TextReadingReport.h"
#include "kiss/ReadingReport.h"

namespace orvanta {

// The reading reports of an open's files added up, and said in one line:
// "17 beacons, 3 time stamps, 2 other frames", followed by whatever was
// dropped or damaged, so that nothing is lost without the operator knowing.
// The bad lines of frame lists are counted, and the first few named with
// their file: "2 bad lines (pass.csv: 7, 9)".
class ReadingSummary {
  public:
    static constexpr std::size_t NamedBadLines = TextReadingReport::NamedBadLines;

    void Add(const ReadingReport& report);
    // A frame list; `fileName` names its bad lines.
    void Add(const TextReadingReport& report, std::string_view fileName);
    void AddUnreadFile() { ++unreadFiles_; }

    std::string Text() const;

  private:
    // The bad lines (or JSON items) of one kind, and the first few by file.
    struct BadLines {
        std::uint64_t Count = 0;
        std::vector<std::pair<std::string, std::vector<std::uint64_t>>> Named;
        std::size_t NamedCount = 0;
        bool Any() const { return Count != 0; }
        std::string Text(std::string_view one, std::string_view many) const;
    };

    ReadingReport total_;
    std::int64_t unreadFiles_ = 0;
    std::int64_t truncatedFrames_ = 0;
    BadLines badLines_;
    BadLines badItems_;
};

}  // namespace orvanta
