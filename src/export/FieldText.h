// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "definition/FieldValue.h"

namespace orvanta {

// A satellite definition's field values as the text outputs write them.
// Numbers are exact: integers in full, floats in the shortest text that
// reads back as the same double ("NaN", "Inf" and "-Inf" as the CSV writes
// them); booleans "true" and "false"; bytes as lowercase hex.
namespace FieldText {

void AppendExact(std::string& out, const definition::FieldValue& value);
// As shown to an operator: a float with a definition's number of decimals
// when it gives one (`decimals` >= 0), else exact; texts as they are.
void AppendShown(std::string& out, const definition::FieldValue& value, int decimals);

}  // namespace FieldText

}  // namespace orvanta
