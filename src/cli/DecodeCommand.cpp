// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DecodeCommand.h"

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <map>

#include "Version.h"
#include "cli/AtomicOutputFile.h"
#include "cli/CsvFormatter.h"
#include "cli/FormattingSink.h"
#include "cli/JsonlFormatter.h"
#include "cli/LiveInput.h"
#include "cli/ReadingReportText.h"
#include "cli/TextFormatter.h"
#include "cli/TlmFormatter.h"
#include "kiss/KissLogReader.h"
#include "kiss/ReadError.h"
#include "model/LogGuard.h"
#include "model/ReadingOrder.h"

namespace orvanta::cli {

namespace {

const std::string kVersionLine = std::string("orvanta-decode ") + orvanta::kVersion;
constexpr const char* kUsage =
    "usage: orvanta-decode [--format text|jsonl|csv|tlm] [--record N] [--with-times]"
    " [--stats] [--output FILE] [--kiss-tcp HOST:PORT] FILE...\n"
    "Run with --help for more information.\n";

struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

const std::map<std::string, OutputFormat> kFormats = {{"text", OutputFormat::Text},
                                                      {"jsonl", OutputFormat::Jsonl},
                                                      {"csv", OutputFormat::Csv},
                                                      {"tlm", OutputFormat::Tlm}};

void Describe(CLI::App& app, DecodeOptions& o, std::string& format) {
    app.add_option("-f,--format", format, "output format: text, jsonl, csv or tlm")
        ->check(CLI::IsMember({"text", "jsonl", "csv", "tlm"}))
        ->default_str("text");
    app.add_option("-r,--record", o.Record, "record for the tlm format, counted from 1")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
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
                   "until it closes or Ctrl-C");
    app.add_option("FILE", o.Files,
                   "KISS log files, read in the order of their full paths; - reads standard input");
    app.set_version_flag("--version", kVersionLine);
}

}  // namespace

int DecodeCommand::Run(int argc, const char* const* argv) {
    CLI::App app{"Decodes the satellite's beacons in KISS log files.", "orvanta-decode"};
    DecodeOptions options;
    std::string format = "text";
    Describe(app, options, format);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (dynamic_cast<const CLI::CallForVersion*>(&e) != nullptr) {
            out_ << kVersionLine << "\n";
            return ExitOk;
        }
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(e, out_, err_);
            return ExitOk;
        }
        err_ << "orvanta-decode: " << e.what() << "\n" << kUsage;
        return ExitUsage;
    }
    if (options.Files.empty() && options.KissTcp.empty()) {
        err_ << "orvanta-decode: FILE is required\n" << kUsage;
        return ExitUsage;
    }
    options.Format = kFormats.at(format);
    return Run(options);
}

int DecodeCommand::Run(const DecodeOptions& options) {
    if (!options.Output.empty() && LogGuard(options.Files).Guards(options.Output)) {
        err_ << "orvanta-decode: " << options.Output
             << ": is one of the logs being read; it is never overwritten\n";
        return ExitUsage;
    }
    if (options.Output.empty()) {
        return Decode(options, out_).Status;
    }
    try {
        AtomicOutputFile file(options.Output);
        const Outcome outcome = Decode(options, file.Stream());
        if (outcome.OutputComplete) {
            file.Commit();
        }
        return outcome.Status;
    } catch (const std::exception& e) {
        err_ << "orvanta-decode: " << e.what() << "\n";
        return ExitUnreadable;
    }
}

std::unique_ptr<BeaconFormatter> DecodeCommand::MakeFormatter(const DecodeOptions& options,
                                                              OutputSink& sink, std::ostream& out) {
    switch (options.Format) {
        case OutputFormat::Jsonl:
            return std::make_unique<JsonlFormatter>(sink);
        case OutputFormat::Csv:
            return std::make_unique<CsvFormatter>(out, options.WithTimes);
        case OutputFormat::Tlm:
            return std::make_unique<TlmFormatter>(sink, options.Record);
        case OutputFormat::Text:
            break;
    }
    return std::make_unique<TextFormatter>(sink);
}

DecodeCommand::Outcome DecodeCommand::Decode(const DecodeOptions& options, std::ostream& out) {
    OutputSink sink(out);
    auto formatter = MakeFormatter(options, sink, out);
    formatter->Begin();
    const ReadResult read = ReadAll(options, *formatter);
    std::string error;
    const bool complete = formatter->End(error);
    sink.Flush();
    out.flush();
    if (!complete) {
        err_ << "orvanta-decode: " << error << "\n";
        return {ExitUnreadable, false};
    }
    if (!out) {
        err_ << "orvanta-decode: the output could not be written\n";
        return {ExitUnreadable, false};
    }
    if (read == ReadResult::Interrupted) {
        return {ExitUnreadable, false};
    }
    return {read == ReadResult::AllRead ? ExitOk : ExitUnreadable, true};
}

DecodeCommand::ReadResult DecodeCommand::ReadAll(const DecodeOptions& options,
                                                 BeaconFormatter& formatter) {
    FormattingSink beacons(formatter);
    KissLogReader reader(beacons);
    // Ctrl-C ends a live input normally; anywhere else it leaves the run
    // incomplete, and an --output file is then not replaced.
    const LiveInput::InterruptScope interruptible;
    const auto flush = [&formatter] { formatter.Flush(); };
    std::vector<std::string> inputs = ReadingOrder::Sort(options.Files);
    if (!options.KissTcp.empty()) {
        inputs.push_back(options.KissTcp);
    }
    bool allRead = true;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string& input = inputs[i];
        const bool tcp = !options.KissTcp.empty() && i + 1 == inputs.size();
        if (LiveInput::InterruptScope::Interrupted()) {
            err_ << "orvanta-decode: interrupted before " << input << "\n";
            return ReadResult::Interrupted;
        }
        beacons.SetFile(input);
        try {
            ReadingReport report;
            if (tcp) {
                const Descriptor socket{LiveInput::ConnectTcp(input)};
                report = LiveInput::Read(socket.fd, input, reader, flush);
            } else if (input == "-") {
                report = LiveInput::Read(STDIN_FILENO, "standard input", reader, flush);
            } else {
                report = reader.ReadFile(input);
            }
            if (options.Stats) {
                err_ << input << ": " << ReadingReportText::Describe(report) << "\n";
            }
        } catch (const ReadError& e) {
            err_ << "orvanta-decode: " << e.Path() << ": " << e.Reason() << "\n";
            allRead = false;
        }
        if (LiveInput::InterruptScope::Interrupted() && !tcp && input != "-") {
            err_ << "orvanta-decode: interrupted while reading " << input << "\n";
            return ReadResult::Interrupted;
        }
    }
    return allRead ? ReadResult::AllRead : ReadResult::SomeUnread;
}

}  // namespace orvanta::cli
