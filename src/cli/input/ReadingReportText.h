// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "formats/TextReadingReport.h"
#include "kiss/ReadingReport.h"

namespace orvanta::cli {

// The one-line reading report of a file, for --stats.
namespace ReadingReportText {

std::string Describe(const ReadingReport& report);
// "120 lines, 118 frames (118 beacons, 0 other frames), 2 bad lines
// (line 7: ..., line 9: ...)"; items instead of lines for JSON.
std::string Describe(const TextReadingReport& report);

}  // namespace ReadingReportText

}  // namespace orvanta::cli
