// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "definition/Definition.h"
#include "definition/DefinitionError.h"

namespace orvanta::definition {

// Reads and checks a Kaitai Struct definition (.ksy), binding every name.
Definition ReadDefinitionFile(const std::filesystem::path& path);
// The same from text; `file` names it in errors.
Definition ReadDefinitionText(const std::string& text, const std::string& file);

}  // namespace orvanta::definition
