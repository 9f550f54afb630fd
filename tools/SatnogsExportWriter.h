// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace orvanta::tools {

// Writes beacons the way a station database exports received frames: the
// frame as hex without the KISS command byte, with its reception time.
namespace SatnogsExportWriter {

// "2024-03-10 09:53:03|848A82...||CALL-GRID" and LF; upper-case hex.
std::string CsvLine(std::string_view rxTimeText, std::span<const std::uint8_t> kissFrame,
                    std::string_view observer);
// {"frame": "848a82...", "timestamp": "2024-03-10T09:53:03Z", "observer": ...};
// lower-case hex, so both cases are read.
std::string JsonItem(std::string_view rxTimeText, std::span<const std::uint8_t> kissFrame,
                     std::string_view observer);
// An API answer: {"count": N, "results": [items]}.
std::string JsonAnswer(std::span<const std::string> items);

}  // namespace SatnogsExportWriter

}  // namespace orvanta::tools
