// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "kiss/ReadingReport.h"

namespace orvanta {

// The reading reports of an open's files added up, and said in one line:
// "17 beacons, 3 time stamps, 2 other frames", followed by whatever was
// dropped or damaged, so that nothing is lost without the operator knowing.
class ReadingSummary {
  public:
    void Add(const ReadingReport& report);
    void AddUnreadFile() { ++unreadFiles_; }

    std::string Text() const;

  private:
    ReadingReport total_;
    std::int64_t unreadFiles_ = 0;
    std::int64_t truncatedFrames_ = 0;
};

}  // namespace orvanta
