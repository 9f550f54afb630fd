// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/InputFormats.h"

#include <algorithm>
#include <array>

#include "formats/HexLineReader.h"
#include "formats/SatnogsCsvReader.h"
#include "formats/SatnogsJsonReader.h"

namespace orvanta {

namespace {

// A control byte other than a tab: text lists hold none, while every frame
// of a KISS log begins with its command byte, 0 for data. FEND alone tells
// nothing, as it is also a letter of Windows-1252 ("À") in an observer's name.
bool HoldsKissBytes(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t';
    });
}

constexpr std::array<InputFormatEntry, 5> kFormats = {{
    {InputFormat::Auto, "auto", "from the content"},
    {InputFormat::Kiss, "kiss", "a KISS log as a TNC's logger stores it", nullptr, &HoldsKissBytes},
    {InputFormat::SatnogsCsv, "satnogs-csv", "a station database's export, time|hex|... lines",
     nullptr, &SatnogsCsvReader::Claims, &SatnogsCsvReader::Stream},
    {InputFormat::Hex, "hex", "hex frames, one a line", nullptr, &HexLineReader::Claims,
     &HexLineReader::Stream},
    {InputFormat::SatnogsJson, "satnogs-json",
     "a station database's API answer, a JSON list or its results", &SatnogsJsonReader::Opens,
     nullptr, &SatnogsJsonReader::Stream, ListPlace::Item},
}};

}  // namespace

std::span<const InputFormatEntry> InputFormats::All() {
    return kFormats;
}

const InputFormatEntry& InputFormats::Of(InputFormat format) {
    const auto found = std::find_if(kFormats.begin(), kFormats.end(),
                                    [format](const auto& e) { return e.Format == format; });
    return found != kFormats.end() ? *found : kFormats.front();
}

const InputFormatEntry* InputFormats::Named(std::string_view name) {
    const auto found = std::find_if(kFormats.begin(), kFormats.end(),
                                    [name](const auto& e) { return e.Name == name; });
    return found != kFormats.end() ? &*found : nullptr;
}

}  // namespace orvanta
