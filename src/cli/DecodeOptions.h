// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export/OutputFormat.h"
#include "formats/InputFormat.h"
#include "net/InfluxSender.h"
#include "settings/StationSettings.h"

namespace orvanta::cli {

struct DecodeOptions {
    OutputFormat Format = OutputFormat::Text;
    std::int64_t Record = 1;                 // for the tlm format
    bool WithTimes = false;                  // leading columns in the csv format
    bool Stats = false;                      // a reading report per file on stderr
    std::string Output;                      // empty: standard output
    std::string KissTcp;                     // HOST:PORT of a KISS TCP server, read after the files
    std::string Agw;                         // HOST:PORT of an AGWPE server, read after the files
    bool Reconnect = false;                  // follow the TNC through lost connections until Ctrl-C
    std::string RecordingFile;               // where the frames received live are kept
    InputFormat Input = InputFormat::Auto;   // of the files and standard input
    bool Merge = false;                      // one beacon per frame heard by several stations
    std::string Limits;                      // a limits file: jsonl tells the values out of bounds
    bool Check = false;                      // exit 3 when a value is beyond its red limits
    std::string InfluxUrl;                   // post the influx format's lines there
    std::optional<std::string> InfluxToken;  // from the environment, never an option
    InfluxSender::Settings InfluxSending;    // batches and retries
    std::string Config;                      // conf.ini named on the command line
    StationSettings Station;                 // as the options set it, over conf.ini
    std::string SubmitUrl;                   // a frame database each timed beacon is posted to
    bool DryRun = false;                     // print the requests instead of sending them
    bool FormatGiven = false;                // --format asked for the beacons' output
    std::string Satellite;                   // a Kaitai Struct definition to decode with
    std::vector<std::string> Files;
};

}  // namespace orvanta::cli
