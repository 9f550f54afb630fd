// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta::cli {

enum class OutputFormat { Text, Jsonl, Csv, Tlm, Influx };

}  // namespace orvanta::cli
