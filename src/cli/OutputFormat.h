#pragma once

namespace orvanta::cli {

enum class OutputFormat { Text, Jsonl, Csv, Tlm };

}  // namespace orvanta::cli
