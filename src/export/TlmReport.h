// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/TlmEntry.h"
#include "model/BeaconRecord.h"

namespace orvanta {

// The TLM report: a text report of one beacon, two channels to a line. Lines
// end CR LF. The caller owns the file and checks the stream.
namespace TlmReport {

inline constexpr std::string_view Notice =
    "Orvanta Telemetry Decoder - telemetry report of one beacon";
inline constexpr std::size_t CaptionWidth = 25;
inline constexpr std::size_t ValueWidth = 6;
inline constexpr std::size_t UnitWidth = 5;

// `text` followed by blanks up to `width`; a longer text is never cut.
std::string PadRight(std::string_view text, std::size_t width);

// `entries` holds the 76 channels in catalogue order; throws Error, and
// writes nothing, for any other count.
void WriteTlmReport(std::ostream& out, std::span<const TlmEntry> entries);

// The entries of a decoded record with the catalogue's captions, units
// and display rules.
std::vector<TlmEntry> EntriesFor(const BeaconRecord& record, std::string_view decimalSeparator);

// One line of the report for two neighbouring channels, without line end.
std::string PairLine(const TlmEntry& left, const TlmEntry& right);

}  // namespace TlmReport

}  // namespace orvanta
