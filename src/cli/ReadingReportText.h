// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "kiss/ReadingReport.h"

namespace orvanta::cli {

// The one-line reading report of a file, for --stats.
class ReadingReportText {
  public:
    static std::string Describe(const ReadingReport& report);
};

}  // namespace orvanta::cli
