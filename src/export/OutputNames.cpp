// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/OutputNames.h"

namespace orvanta {

namespace {

// Only '/' separates folders, so a backslash counts as part of the file name.
constexpr char kSeparator = '/';

}  // namespace

std::string OutputNames::ReplaceExtension(std::string_view inputPath, std::string_view extension) {
    const std::size_t slash = inputPath.rfind(kSeparator);
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = inputPath.rfind('.');
    // A dot before the name belongs to a folder: "logs.d/pass" has slash 6, dot 4, nameStart 7, so
    // it becomes "logs.d/pass.csv"; a leading dot, as in ".log", counts as an extension.
    const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;
    std::string path(inputPath.substr(0, hasExtension ? dot : inputPath.size()));
    path.append(extension);
    return path;
}

std::string OutputNames::PictureName(std::string_view inputPath) {
    const std::size_t slash = inputPath.rfind(kSeparator);
    std::string name(inputPath.substr(slash == std::string_view::npos ? 0 : slash + 1));
    // Every "kss", case sensitive, is replaced, and the search resumes after the replacement, so
    // "pass.kss" becomes "pass.bmp".
    for (std::size_t at = 0; (at = name.find("kss", at)) != std::string::npos; at += 3) {
        name.replace(at, 3, "bmp");
    }
    // "pass.log" holds no "kss" and becomes "pass.bmp" here; the folders are already gone.
    if (!name.ends_with(".bmp")) {
        name = ReplaceExtension(name, ".bmp");
    }
    return name;
}

std::string OutputNames::PicturePath(std::string_view imageFolder, std::string_view inputPath) {
    // No separator is added, so the folder needs its own trailing '/'.
    std::string path(imageFolder);
    path += PictureName(inputPath);
    return path;
}

std::string OutputNames::ReportPath(std::string_view inputPath) {
    return ReplaceExtension(inputPath, ReportExtension);
}

std::string OutputNames::CsvPath(std::string_view inputPath) {
    return ReplaceExtension(inputPath, CsvExtension);
}

}  // namespace orvanta
