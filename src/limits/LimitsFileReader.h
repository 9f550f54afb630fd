// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <istream>
#include <span>
#include <string>

#include "limits/LimitTable.h"

namespace orvanta {

// Reads a limits file ("limits.ini"): one section per channel caption,
// [Batt Volt], with the keys red_low, amber_low, amber_high and red_high,
// each optional. Empty lines and lines starting with ";" or "#" are
// comments. A section names every channel of that caption.
//
// Anything else is an error naming the line, as a limit silently dropped
// would let a bad value pass the check unseen: an unknown caption or key, a
// value that is not a whole number (a point as decimal mark), a section or
// key given twice, or limits out of order (red_low <= amber_low <=
// amber_high <= red_high).
namespace LimitsFileReader {

inline constexpr const char* FileName = "limits.ini";

// Throws FileError naming `source` and the line.
LimitTable Parse(std::istream& in, const std::string& source);
// Throws FileError when the file cannot be read or is not sound: read as
// a small file, so only a regular one of at most 1 MiB.
LimitTable Read(const std::filesystem::path& path);

// The same for a satellite defined by data: a section names a field,
// [battery_voltage], and the table is by field index.
LimitTable Parse(std::istream& in, const std::string& source,
                 std::span<const std::string> fieldNames);
LimitTable Read(const std::filesystem::path& path, std::span<const std::string> fieldNames);

}  // namespace LimitsFileReader

}  // namespace orvanta
