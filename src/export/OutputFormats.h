// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "definition/Definition.h"
#include "export/BeaconFormatter.h"
#include "export/OutputFormat.h"
#include "export/OutputSink.h"
#include "limits/LimitTable.h"

namespace orvanta {

// What a writer may take besides the output: a writer uses what its format
// needs and passes over the rest, so a writer needing more is one more
// member here.
struct OutputSettings {
    OutputSink& Sink;                                   // the output, and its stream
    const LimitTable* Limits = nullptr;                 // values out of bounds are told
    bool WithTimes = false;                             // csv: time columns in front
    std::int64_t Record = 1;                            // tlm: the record reported
    std::string Station = {};                           // influx: the station's tag
    std::int64_t RunStartMs = 0;                        // influx: when the run began (Unix ms)
    const definition::Definition* Satellite = nullptr;  // fields named by a definition
};

// One output format: its name on the command line, what --help says of it
// and its writer. A new format is its value in OutputFormat, one entry in
// the table and its writer, a BeaconFormatter: the beacons come to it as
// the 76 channels, or as a satellite's fields when a definition decodes.
struct OutputFormatEntry {
    OutputFormat Format;
    std::string_view Name;
    std::string_view Help;
    std::unique_ptr<BeaconFormatter> (*Make)(const OutputSettings& settings);
};

namespace OutputFormats {

// In the order the operator sees them; the first is the default.
std::span<const OutputFormatEntry> All();
const OutputFormatEntry& Of(OutputFormat format);
const OutputFormatEntry* Named(std::string_view name);

}  // namespace OutputFormats

}  // namespace orvanta
