// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta {

// The formats the decoded beacons are written in; OutputFormats holds what
// each is called and which writer writes it.
enum class OutputFormat { Text, Jsonl, Csv, Tlm, Influx };

}  // namespace orvanta
