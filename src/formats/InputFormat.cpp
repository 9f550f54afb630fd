// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/InputFormat.h"

#include <array>
#include <utility>

namespace orvanta {

namespace {

// Maps each InputFormat to its command-line name and back through this one table; a format missing
// from it is named "auto", and an unknown name gives no format.
constexpr std::array<std::pair<InputFormat, std::string_view>, 5> kNames = {{
    {InputFormat::Auto, "auto"},
    {InputFormat::Kiss, "kiss"},
    {InputFormat::SatnogsCsv, "satnogs-csv"},
    {InputFormat::Hex, "hex"},
    {InputFormat::SatnogsJson, "satnogs-json"},
}};

}  // namespace

std::string_view InputFormatName(InputFormat format) {
    for (const auto& [f, name] : kNames) {
        if (f == format) {
            return name;
        }
    }
    return "auto";
}

std::optional<InputFormat> InputFormatFromName(std::string_view name) {
    for (const auto& [f, n] : kNames) {
        if (n == name) {
            return f;
        }
    }
    // Names must match exactly, so "Hex" or " hex" is unknown.
    return std::nullopt;
}

}  // namespace orvanta
