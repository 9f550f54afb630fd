// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DecodeArguments.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>

#include "Version.h"
#include "cli/ChoiceText.h"
#include "cli/DecodeCommand.h"
#include "export/OutputFormats.h"
#include "formats/InputFormats.h"
#include "live/TncAddress.h"

namespace orvanta::cli::DecodeArguments {

namespace {

// The same line answers --version through CLI11's flag and in the CallForVersion catch in Parse.
const std::string kVersionLine = std::string("orvanta-decode ") + orvanta::kVersion;
// The format choices come from their tables, so a new format shows here by itself. The text
// follows every usage error on standard error.
const std::string kUsage =
    "usage: orvanta-decode [--format " + ChoiceText::Names(OutputFormats::All()) +
    "] [--record N] [--with-times]"
    " [--stats] [--output FILE]\n"
    "       [--kiss-tcp HOST:PORT | --agw HOST:PORT] [--reconnect] [--recording FILE]\n"
    "       [--input-format " +
    ChoiceText::Names(InputFormats::All()) +
    "] [--merge]\n"
    "       [--limits FILE [--check]] [--influx-url URL] [--config FILE] [--station CALL]\n"
    "       [--norad-id N] [--latitude DEG] [--longitude DEG] [--submit URL [--dry-run]]\n"
    "       [--satellite FILE.ksy]\n"
    "       FILE...\n"
    "Run with --help for more information.\n";

void DescribeInput(CLI::App& app, DecodeOptions& o) {
    // The callback turns the name into a format. Without --input-format, o.Input stays as it was,
    // since default_str only sets what the help shows as "auto".
    app.add_option_function<std::string>(
           "--input-format",
           [&o](const std::string& name) { o.Input = InputFormats::Named(name)->Format; },
           "input format: " + ChoiceText::Described(InputFormats::All()))
        ->check(CLI::IsMember(ChoiceText::NameList(InputFormats::All())))
        ->default_str("auto");
    app.add_flag("--merge", o.Merge,
                 "one beacon per identical frame received within 60 s, with the earliest "
                 "reception time and every observer");
}

// A TNC's address is checked before anything connects: one that cannot work
// is a usage error naming it, never a connection tried again and again.
std::string TncAddressProblem(const std::string& text) {
    const TncAddress::Reading reading = TncAddress::Read(text);
    // An empty string is CLI11's sign of a valid value. For a text that TncAddress::Read refuses,
    // the message starts with that text and then gives its problem.
    return reading.Address ? "" : text + ": " + reading.Problem;
}

// Who and where the station is, over what conf.ini says.
void DescribeStation(CLI::App& app, DecodeOptions& o) {
    app.add_option("--config", o.Config,
                   "read the station's settings from FILE instead of the conf.ini beside the "
                   "program or in ~/.config/orvanta");
    app.add_option("--station", o.Station.CallSign, "the station's call sign (conf.ini: CALLSIGN)");
    app.add_option("--norad-id", o.Station.NoradId,
                   "the satellite's NORAD catalogue number (conf.ini: NORAD_ID)");
    app.add_option("--latitude", o.Station.Latitude,
                   "the station's latitude in degrees, north positive or with N or S "
                   "(conf.ini: LATITUDE)");
    app.add_option("--longitude", o.Station.Longitude,
                   "the station's longitude in degrees, east positive or with E or W "
                   "(conf.ini: LONGITUDE)");
    app.add_option("--submit", o.SubmitUrl,
                   "post each beacon with a reception time to the frame database at URL, once: "
                   "a spool in ~/.local/share/orvanta remembers what was accepted and queues "
                   "what failed for the next run")
        ->check(CLI::Validator([](std::string& url) { return FrameSubmitter::UrlProblem(url); },
                               "URL"));
    app.add_flag("--dry-run", o.DryRun,
                 "with --submit: print the requests on standard output instead of sending them");
}

void Describe(CLI::App& app, DecodeOptions& o, std::string& format) {
    // The help shows the table's first entry as the default, which matches the value format starts
    // with in Parse.
    app.add_option("-f,--format", format,
                   "output format: " + ChoiceText::Described(OutputFormats::All()))
        ->check(CLI::IsMember(ChoiceText::NameList(OutputFormats::All())))
        ->default_str(std::string(OutputFormats::All().front().Name));
    app.add_option("-r,--record", o.Record, "record for the tlm format, counted from 1")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // from_chars must use up the whole text: "12" passes, "3x" stops early, "0" and
                // "-2" are below 1, and a number beyond int64 fails with result_out_of_range.
                std::int64_t n = 0;
                const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
                const bool whole = ec == std::errc() && end == text.data() + text.size();
                return whole && n >= 1 ? "" : "needs a whole number from 1 on, not " + text;
            },
            "N"))
        ->default_str("1");
    app.add_flag("--with-times", o.WithTimes,
                 "csv: add columns for record, file, reception and on-board time");
    app.add_flag("--stats", o.Stats, "print a reading report of each file on standard error");
    app.add_option("-o,--output", o.Output,
                   "write to FILE (replaced whole) instead of standard output");
    app.add_option("--kiss-tcp", o.KissTcp,
                   "decode live from a KISS TCP server (HOST:PORT, a software TNC's is often 8001) "
                   "until it closes or Ctrl-C")
        ->check(
            CLI::Validator([](std::string& text) { return TncAddressProblem(text); }, "HOST:PORT"));
    app.add_option("--agw", o.Agw,
                   "decode live from an AGWPE server (HOST:PORT, a software TNC's is often 8000) "
                   "until it closes or Ctrl-C")
        ->check(
            CLI::Validator([](std::string& text) { return TncAddressProblem(text); }, "HOST:PORT"));
    app.add_flag("--reconnect", o.Reconnect,
                 "with --kiss-tcp or --agw: connect again whenever the connection is refused or "
                 "lost (after 1 s, doubling to 30 s) until Ctrl-C, telling each change on "
                 "standard error");
    app.add_option("--recording", o.RecordingFile,
                   "with --kiss-tcp or --agw: append every frame received to FILE, a KISS log "
                   "with the arrival times, synced to disk at least every 5 s");
    // The option is kept so that --check can be tied to it.
    CLI::Option* limits =
        app.add_option("--limits", o.Limits,
                       "limits file (limits.ini): jsonl lines tell the values out of bounds");
    app.add_flag("--check", o.Check,
                 "exit 3 when a value is beyond its red limits, naming each on standard error")
        ->needs(limits);
    app.add_option("--influx-url", o.InfluxUrl,
                   "post the influx format's lines to a time series database instead of writing "
                   "them: URL ending in /write?db=DB (1.x) or /api/v2/write?org=ORG&bucket=B "
                   "(2.x, token from INFLUX_TOKEN)")
        ->excludes("--output");
    app.add_option("--satellite", o.Satellite,
                   "decode with a satellite's Kaitai Struct definition (.ksy): its :field "
                   "lines name the fields written (without any, every value it reads), and a "
                   "frame is a beacon when it parses");
    // FILE is not marked required because a TNC can take the place of files; LiveOptionProblem
    // asks for one or the other.
    app.add_option("FILE", o.Files,
                   "KISS log files, read in the order of their full paths; - reads standard input");
    DescribeInput(app, o);
    DescribeStation(app, o);
    // This makes parse throw CallForVersion, which Parse catches.
    app.set_version_flag("--version", kVersionLine);
}

// The checks run in order and the first problem found is the one reported; nullptr means there is
// none.
const char* LiveOptionProblem(const DecodeOptions& o) {
    const bool tnc = !o.KissTcp.empty() || !o.Agw.empty();
    // With neither files nor a TNC there is nothing to read.
    if (o.Files.empty() && !tnc) {
        return "FILE is required";
    }
    if (!o.KissTcp.empty() && !o.Agw.empty()) {
        return "--kiss-tcp and --agw: one TNC at a time";
    }
    // Reconnecting and recording concern a TNC connection only.
    if (!tnc && (o.Reconnect || !o.RecordingFile.empty())) {
        return "--reconnect and --recording need --kiss-tcp or --agw";
    }
    return nullptr;
}

const char* SubmitOptionProblem(const DecodeOptions& o) {
    if (o.DryRun && o.SubmitUrl.empty()) {
        return "--dry-run needs --submit";
    }
    // With --format but no --output, the beacons would go to standard output along with the
    // printed requests. Without --format, a submitting run writes no beacons there.
    if (o.DryRun && o.FormatGiven && o.Output.empty()) {
        return "--dry-run prints the requests on standard output: give the beacons --output FILE";
    }
    return nullptr;
}

}  // namespace

Parsed Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Decodes the satellite's beacons in KISS log files.", "orvanta-decode"};
    DecodeOptions options;
    // Without -f, the first output format stays.
    std::string format(OutputFormats::All().front().Name);
    Describe(app, options, format);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --version comes out of parse as an exception; its line goes to out, and the run ends
        // with ExitOk.
        if (dynamic_cast<const CLI::CallForVersion*>(&e) != nullptr) {
            out << kVersionLine << "\n";
            return {std::nullopt, DecodeCommand::ExitOk};
        }
        // Any other exception with CLI11's success code, such as the one for --help, is printed by
        // app.exit and also ends the run with ExitOk.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(e, out, err);
            return {std::nullopt, DecodeCommand::ExitOk};
        }
        // Every other parse error names its problem and repeats the usage, ending with ExitUsage.
        err << "orvanta-decode: " << e.what() << "\n" << kUsage;
        return {std::nullopt, DecodeCommand::ExitUsage};
    }
    // format always holds a name, so only the count tells whether --format was given; the dry-run
    // and influx checks depend on it.
    options.FormatGiven = app.count("--format") > 0;
    // The submit checks come before the live ones, so with both kinds of problem the dry-run
    // message is the one shown.
    if (const char* problem = SubmitOptionProblem(options)) {
        err << "orvanta-decode: " << problem << "\n" << kUsage;
        return {std::nullopt, DecodeCommand::ExitUsage};
    }
    if (const char* problem = LiveOptionProblem(options)) {
        err << "orvanta-decode: " << problem << "\n" << kUsage;
        return {std::nullopt, DecodeCommand::ExitUsage};
    }
    // The option's check keeps format to the table's names, and so does its starting value, so
    // Named is given only one of them.
    options.Format = OutputFormats::Named(format)->Format;
    if (!options.InfluxUrl.empty()) {
        // An influx URL with no --format switches the format to influx. An explicitly given other
        // format is a usage error; for example, --format csv ends the message with "not csv".
        if (options.FormatGiven && options.Format != OutputFormat::Influx) {
            err << "orvanta-decode: --influx-url posts the influx format, not " << format << "\n"
                << kUsage;
            return {std::nullopt, DecodeCommand::ExitUsage};
        }
        options.Format = OutputFormat::Influx;
        // The token is taken from the environment only: on a command line
        // every user of the machine could read it.
        if (const char* token = std::getenv("INFLUX_TOKEN")) {
            options.InfluxToken = token;
        }
    }
    // Options come back only here, after every check has passed.
    return {options, DecodeCommand::ExitOk};
}

}  // namespace orvanta::cli::DecodeArguments
