// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::app {

// Tells an export this program wrote earlier from another file that bears
// its name (a station's frame list, a report of some other tool), by the
// way the program begins each export. Only what could not have come from
// anything else is recognised: a file in doubt is asked about, never lost.
namespace OwnExport {

// Judges the first bytes of a file (up to LookBytes); `whole` when they are
// all of it.
using Recogniser = std::function<bool(std::string_view start, bool whole)>;

inline constexpr std::size_t LookBytes = 1024 * 1024;

// The first `lines` lines of `content`, each with its line end: the CSV's
// header line, the report's title and rule.
std::string Heading(std::string_view content, int lines);

// An export that always begins with `heading`, as the CSV files and the
// built-in beacon's report do.
Recogniser BeginningWith(std::string heading);

// A defined satellite's report, which has no heading: nothing but
// `name = value unit` lines, each ended LF, of the fields named in
// `fieldNames`, in that order. A report whose text value spans lines is not
// recognised, and so is asked about.
Recogniser FieldLines(std::vector<std::string> fieldNames);

}  // namespace OwnExport

}  // namespace orvanta::app
