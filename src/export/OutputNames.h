#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// Names of the files written beside a log: the extension of the log's file
// name (after the last "." of the name, not of the folders) is replaced, or
// added when the name has none. An export never overwrites its own log.
class OutputNames {
  public:
    static constexpr std::string_view ReportExtension = ".tlm";
    static constexpr std::string_view CsvExtension = ".csv";

    // Throws ExportError when the result would be the input itself.
    static std::string ReportPath(std::string_view inputPath);
    static std::string CsvPath(std::string_view inputPath);

    static std::string ReplaceExtension(std::string_view inputPath, std::string_view extension);
};

}  // namespace orvanta
