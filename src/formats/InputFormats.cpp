// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/InputFormats.h"

#include <algorithm>
#include <array>

#include "formats/HexLineReader.h"
#include "formats/SatnogsCsvReader.h"
#include "formats/SatnogsJsonReader.h"
#include "kiss/KissBytes.h"

namespace orvanta {

namespace {

// FEND or a control byte other than a line's own: text lists hold neither.
bool HoldsKissBytes(std::string_view head) {
    return std::any_of(head.begin(), head.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == kiss::Fend || (b < 0x20 && b != '\n' && b != '\r' && b != '\t');
    });
}

constexpr std::array<InputFormatEntry, 5> kFormats = {{
    {InputFormat::Auto, "auto", "from the content"},
    {InputFormat::Kiss, "kiss", "a KISS log as a TNC's logger stores it", &HoldsKissBytes},
    {InputFormat::SatnogsCsv, "satnogs-csv", "a station database's export, time|hex|... lines",
     &SatnogsCsvReader::Detects, &SatnogsCsvReader::Read},
    {InputFormat::Hex, "hex", "hex frames, one a line", &HexLineReader::Detects,
     &HexLineReader::Read},
    {InputFormat::SatnogsJson, "satnogs-json",
     "a station database's API answer, a JSON list or its results", &SatnogsJsonReader::Detects,
     &SatnogsJsonReader::Read, ListPlace::Item},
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
