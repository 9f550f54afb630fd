// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orvanta::definition {

// Looks over a definition's YAML text before it is loaded as a tree, for
// what a tree would hide or pay for dearly: text that is not UTF-8, a key
// given twice in one map, a second document, and aliases that would expand
// the document beyond kMaxAliasNodes nodes (an alias costs nothing to read
// but every node it stands for to compile). Throws DefinitionError naming
// the line and column.
inline constexpr std::size_t kMaxAliasNodes = 100'000;

void ScreenYaml(const std::string& text, const std::string& file);

}  // namespace orvanta::definition
