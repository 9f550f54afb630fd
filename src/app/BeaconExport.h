// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "app/ExportText.h"
#include "export/TlmEntry.h"
#include "model/RecordTable.h"

namespace orvanta::app {

// The built-in beacon's exports, as texts to be written whole.
namespace BeaconExport {

// The TLM report of the 76 channels as the grid shows them, in catalogue
// order; known by its title and rule.
ExportText Report(const std::vector<TlmEntry>& shown);

// The CSV file of every beacon, with the user's decimal separator; known by
// its header line.
ExportText Csv(const RecordTable& table, const std::string& decimalSeparator);

}  // namespace BeaconExport

}  // namespace orvanta::app
