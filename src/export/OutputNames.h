// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// Names of the files written beside a log: the extension of the log's file
// name (after the last "." of the name, not of the folders) is replaced, or
// added when the name has none. A name can be the log's own (a log called
// "pass.tlm"): every writer asks the LogGuard before it writes.
namespace OutputNames {

inline constexpr std::string_view ReportExtension = ".tlm";
inline constexpr std::string_view CsvExtension = ".csv";

std::string ReportPath(std::string_view inputPath);
std::string CsvPath(std::string_view inputPath);

std::string ReplaceExtension(std::string_view inputPath, std::string_view extension);

// The screenshot's file name: the log's file name with "kss" replaced by
// "bmp"; a name that then does not end in ".bmp" gets that extension.
std::string PictureName(std::string_view inputPath);
// `imageFolder` is a plain prefix.
std::string PicturePath(std::string_view imageFolder, std::string_view inputPath);

}  // namespace OutputNames

}  // namespace orvanta
