// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace orvanta::FileText {

// The whole of a small text file the operator names (a frame list, a
// limits file). Throws FileError with the path and the system's reason; a
// folder is refused, as it would open and read as an empty file.
std::string Read(const std::filesystem::path& path);

}  // namespace orvanta::FileText
