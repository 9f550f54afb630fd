// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "definition/Definition.h"
#include "definition/ExpressionBinder.h"
#include "definition/YamlTree.h"

namespace orvanta::definition {

// Reads the `:field name: path` lines of a definition's doc into its
// channels, in order, with the caption, unit and decimals of the attribute
// each path ends at; true when the doc has any such line. A line whose path
// names nothing the definition has (a typo, a trailing dot, a repeated name)
// is left out with a note. A path that names attributes all along but could
// never give a value (it ends at a type or a list, or indexes a single
// value) is a DefinitionError at the doc's place.
bool ReadFieldChannels(const std::string& doc, YamlPlace docPlace, ExpressionBinder& binder,
                       Definition& definition);

}  // namespace orvanta::definition
