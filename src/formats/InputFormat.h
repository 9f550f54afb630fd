// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace orvanta {

// The kinds of input the decoder reads frames from.
enum class InputFormat { Auto, Kiss, SatnogsCsv, Hex, SatnogsJson };

// "auto", "kiss", "satnogs-csv", "hex", "satnogs-json".
std::string_view InputFormatName(InputFormat format);
std::optional<InputFormat> InputFormatFromName(std::string_view name);

}  // namespace orvanta
