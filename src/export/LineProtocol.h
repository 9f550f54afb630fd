// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orvanta::LineProtocol {

// The time series database's text format. Names and tags cannot be quoted:
// the characters that separate the parts of a line are escaped with "\",
// and control characters and a final "\", which no escape carries, become
// "_". Texts are UTF-8.

// Measurement names: "," and blanks escaped.
void AppendMeasurement(std::string& out, std::string_view name);
// Tag keys, tag values and field keys: ",", "=" and blanks escaped.
void AppendKey(std::string& out, std::string_view key);
// A float field value in the shortest text that reads back as the same
// double. NaN and infinities have no text in the format: nothing is
// appended and the answer is false, so the caller leaves the field out.
bool AppendFloat(std::string& out, double value);

}  // namespace orvanta::LineProtocol
