// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "definition/Definition.h"
#include "definition/ExpressionBinder.h"

namespace orvanta::definition {

// Reads the `:field name: path` lines of a definition's doc into its
// channels, in order, with the caption, unit and decimals of the attribute
// each path ends at. A line whose path names nothing the definition has (a
// typo, a trailing dot, a repeated name) is left out with a note.
void ReadFieldChannels(const std::string& doc, ExpressionBinder& binder, Definition& definition);

}  // namespace orvanta::definition
