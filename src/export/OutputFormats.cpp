// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/OutputFormats.h"

#include <algorithm>
#include <array>

#include "export/CsvFormatter.h"
#include "export/InfluxFormatter.h"
#include "export/JsonlFormatter.h"
#include "export/TextFormatter.h"
#include "export/TlmFormatter.h"

namespace orvanta {

namespace {

// Each maker takes from the settings only what its writer uses and ignores the other members.
std::unique_ptr<BeaconFormatter> MakeText(const OutputSettings& s) {
    return std::make_unique<TextFormatter>(s.Sink);
}

std::unique_ptr<BeaconFormatter> MakeJsonl(const OutputSettings& s) {
    // Limits may be null; the jsonl lines then carry no "limits" member.
    return std::make_unique<JsonlFormatter>(s.Sink, s.Limits);
}

std::unique_ptr<BeaconFormatter> MakeCsv(const OutputSettings& s) {
    // The CSV writer gets the sink's stream rather than the sink, with the time-column switch and
    // the definition, which may be null.
    return std::make_unique<CsvFormatter>(s.Sink.Stream(), s.WithTimes, s.Satellite);
}

std::unique_ptr<BeaconFormatter> MakeTlm(const OutputSettings& s) {
    return std::make_unique<TlmFormatter>(s.Sink, s.Record);
}

std::unique_ptr<BeaconFormatter> MakeInflux(const OutputSettings& s) {
    return std::make_unique<InfluxFormatter>(s.Sink, s.Station, s.RunStartMs);
}

// The order here is the order All gives the operator, and the front entry is both the default and
// Of's fallback, so text must stay first.
constexpr std::array<OutputFormatEntry, 5> kFormats = {{
    {OutputFormat::Text, "text", "a heading line and the channels two to a line, for a terminal",
     &MakeText},
    {OutputFormat::Jsonl, "jsonl", "one JSON object a beacon, for scripts", &MakeJsonl},
    {OutputFormat::Csv, "csv", "the CSV export", &MakeCsv},
    {OutputFormat::Tlm, "tlm", "the TLM report of one record", &MakeTlm},
    {OutputFormat::Influx, "influx", "line protocol", &MakeInflux},
}};

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const OutputFormatEntry> OutputFormats::All() {
    return kFormats;
}

const OutputFormatEntry& OutputFormats::Of(OutputFormat format) {
    const auto found = std::find_if(kFormats.begin(), kFormats.end(),
                                    [format](const auto& e) { return e.Format == format; });
    // A format with no entry gets the text entry rather than failing.
    return found != kFormats.end() ? *found : kFormats.front();
}

const OutputFormatEntry* OutputFormats::Named(std::string_view name) {
    const auto found = std::find_if(kFormats.begin(), kFormats.end(),
                                    [name](const auto& e) { return e.Name == name; });
    // Null for any name not in the table; the match is exact, case included.
    return found != kFormats.end() ? &*found : nullptr;
}

}  // namespace orvanta
