// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DecodeCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>

#include "Version.h"
#include "cli/DecodeArguments.h"
#include "cli/input/FileInput.h"
#include "cli/input/InputFileReader.h"
#include "cli/input/LiveInput.h"
#include "cli/input/ReadingReportText.h"
#include "cli/input/TncInput.h"
#include "cli/output/InfluxPosting.h"
#include "cli/output/ProgressLine.h"
#include "cli/submit/StationCheck.h"
#include "cli/submit/StationSource.h"
#include "cli/submit/SubmitSession.h"
#include "cli/submit/SubmittingSink.h"
#include "definition/DefinitionReader.h"
#include "definition/SatelliteFrames.h"
#include "export/InfluxFormatter.h"
#include "export/LimitCheckFormatter.h"
#include "export/OutputFormats.h"
#include "export/TerminalText.h"
#include "formats/BeaconMerger.h"
#include "formats/InputFormats.h"
#include "kiss/KissLogReader.h"
#include "kiss/ReadingReport.h"
#include "limits/LimitsFileReader.h"
#include "live/TncAddress.h"
#include "model/Error.h"
#include "model/FileError.h"
#include "model/LogGuard.h"
#include "model/ReadingOrder.h"
#include "settings/AtomicOutputFile.h"
#include "settings/DescriptorBuffer.h"

namespace orvanta::cli {

namespace {

// Thrown out of a read when the output has failed, to end the run there.
struct OutputFailed {};

// The same file reached through two names: a link, "./x", or standard input.
std::optional<FileIdentity> IdentityOf(const std::string& input) {
    struct stat info {};
    const int found = input == "-" ? ::fstat(STDIN_FILENO, &info) : ::stat(input.c_str(), &info);
    if (found != 0) {
        return std::nullopt;  // reading it will name the reason
    }
    return FileIdentity{info.st_dev, info.st_ino};
}

// Writes no beacon, for a run that only forwards them.
class SilentFormatter : public BeaconFormatter {
  public:
    void OnBeacon(std::int64_t, std::string_view, const BeaconRecord&) override {}
    void OnSatelliteBeacon(std::int64_t, std::string_view, const SatelliteBeacon&) override {}
    void Flush() override {}
};

const std::string& TncText(const DecodeOptions& o) {
    return o.KissTcp.empty() ? o.Agw : o.KissTcp;
}

std::int64_t WallClockNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int DecodeCommand::Run(int argc, const char* const* argv) {
    const DecodeArguments::Parsed parsed = DecodeArguments::Parse(argc, argv, out_, err_);
    return parsed.Options ? Run(*parsed.Options) : parsed.Status;
}

int DecodeCommand::Run(const DecodeOptions& options) {
    if (!LoadSatellite(options) || !LoadLimits(options) || !PrepareInflux(options) ||
        !LoadStation(options) || !PrepareSubmit(options)) {
        return ExitUsage;
    }
    if (!options.Output.empty() && LogGuard(options.Files).Guards(options.Output)) {
        err_ << "orvanta-decode: " << options.Output
             << ": is one of the logs being read; it is never overwritten\n";
        return ExitUsage;
    }
    if (!options.RecordingFile.empty() && LogGuard(options.Files).Guards(options.RecordingFile)) {
        err_ << "orvanta-decode: " << options.RecordingFile
             << ": is one of the logs being read; it is not recorded into\n";
        return ExitUsage;
    }
    if (!options.RecordingFile.empty() && !options.Output.empty() &&
        LogGuard({options.RecordingFile}).Guards(options.Output)) {
        err_ << "orvanta-decode: " << options.Output << ": the recording cannot be the output\n";
        return ExitUsage;
    }
    // Ctrl-C, SIGTERM and SIGHUP set a flag from here on, so even a signal
    // that comes while the output is opened leaves no temporary file behind.
    const LiveInput::InterruptScope interruptible;
    if (options.Output.empty()) {
        return Decode(options, out_, "standard output").Status;
    }
    std::optional<AtomicOutputFile> file;
    try {
        file.emplace(options.Output);
    } catch (const FileError& e) {
        err_ << "orvanta-decode: " << e.what() << "\n";
        return ExitUnreadable;
    }
    const Outcome outcome = Decode(options, file->Stream(), options.Output);
    try {
        if (outcome.Output == Keep::All) {
            file->Commit();
        } else if (outcome.Output == Keep::Written) {
            file->KeepWritten();
        }
    } catch (const FileError& e) {
        err_ << "orvanta-decode: the output could not be written: " << e.what() << "\n";
        return ExitUnreadable;
    }
    return outcome.Status;
}

// Read once, and only for the outputs that name the station, so other runs
// never look at conf.ini.
bool DecodeCommand::LoadStation(const DecodeOptions& options) {
    station_ = {};
    if (options.SubmitUrl.empty() && options.Format != OutputFormat::Influx) {
        return true;
    }
    std::vector<std::string> notes;
    try {
        station_ = StationSource::Load(options.Config, options.Station, folders_, notes);
    } catch (const FileError& e) {
        Tell(e.Path() + ": " + e.Reason());
        return false;
    }
    for (const std::string& note : notes) {
        Tell(note);
    }
    return true;
}

// A message that quotes what the operator's files or options hold: their
// control characters are shown as \xHH, so none can retitle the terminal or
// cut the message short, and their UTF-8 (a definition's names, a path) is
// kept whole. (A file's error is given by path and reason, as what() would
// end at a NUL.)
void DecodeCommand::Tell(std::string_view message) {
    std::string shown = "orvanta-decode: ";
    TerminalText::AppendEscapedUtf8(shown, message);
    err_ << shown << "\n";
}

// Everything a submission needs is checked before anything is read or sent.
bool DecodeCommand::PrepareSubmit(const DecodeOptions& options) {
    submit_.reset();
    if (options.SubmitUrl.empty()) {
        return true;
    }
    if (folders_.Data.empty()) {
        err_ << "orvanta-decode: --submit keeps what it sent in the user's data folder, which is "
                "unknown: set HOME or XDG_DATA_HOME\n";
        return false;
    }
    const StationCheck::Result station = StationCheck::ForSubmit(station_);
    if (!station.Station) {
        Tell(station.Problem);
        return false;
    }
    submit_ = FrameSubmitter::Target{options.SubmitUrl, *station.Station, orvanta::kVersion};
    return true;
}

bool DecodeCommand::WritesBeacons(const DecodeOptions& options) {
    return options.SubmitUrl.empty() || options.FormatGiven || !options.Output.empty() ||
           !options.InfluxUrl.empty();
}

std::unique_ptr<BeaconFormatter> DecodeCommand::MakeFormatter(const DecodeOptions& options,
                                                              OutputSink& sink) {
    if (!WritesBeacons(options)) {
        return std::make_unique<SilentFormatter>();
    }
    const std::int64_t runStartMs = wallClock_ ? wallClock_() : WallClockNowMs();
    if (influx_) {
        InfluxSender::Settings sending = options.InfluxSending;
        sending.stop = LiveInput::InterruptScope::Interrupted;
        return std::make_unique<InfluxFormatter>(
            std::make_unique<InfluxPosting>(std::make_unique<InfluxSender>(*influx_, sending),
                                            err_),
            station_.CallSign, runStartMs);
    }
    return OutputFormats::Of(options.Format)
        .Make({.Sink = sink,
               .Limits = limits_ ? &*limits_ : nullptr,
               .WithTimes = options.WithTimes,
               .Record = options.Record,
               .Station = station_.CallSign,
               .RunStartMs = runStartMs,
               .Satellite = satellite_ ? &*satellite_ : nullptr});
}

bool DecodeCommand::IsLive(const DecodeOptions& options) {
    return !TncText(options).empty() ||
           std::find(options.Files.begin(), options.Files.end(), "-") != options.Files.end();
}

DecodeCommand::Outcome DecodeCommand::Decode(const DecodeOptions& options, std::ostream& out,
                                             const std::string& outputName) {
    OutputSink sink(out);
    auto formatter = MakeFormatter(options, sink);
    LimitCheckFormatter* check = nullptr;
    if (options.Check && limits_) {
        auto checking = std::make_unique<LimitCheckFormatter>(std::move(formatter), *limits_, err_);
        check = checking.get();
        formatter = std::move(checking);
    }
    formatter->Begin();
    ProgressLine progress(
        err_, ProgressLine::Wanted(errIsTerminal_, options.Output.empty() && outIsTerminal_),
        progressTiming_);
    std::unique_ptr<SubmitSession> submit;
    if (submit_) {
        try {
            submit = std::make_unique<SubmitSession>(*submit_, folders_.Data,
                                                     options.DryRun ? &out_ : nullptr, err_,
                                                     LiveInput::InterruptScope::Interrupted);
        } catch (const Error& e) {
            err_ << "orvanta-decode: " << e.what() << "\n";
            return {ExitUnreadable, Keep::Nothing};
        }
    }
    RunState run{options, *formatter, out, outputName, progress};
    run.submitter = submit ? &submit->Worker() : nullptr;
    const Keep partial = IsLive(options) ? Keep::Written : Keep::Nothing;
    ReadResult read = ReadResult::AllRead;
    std::optional<FrameSubmitter::Counts> submitted;
    try {
        read = ReadAll(run);
        if (submit) {
            submitted = submit->Worker().Finish();
        }
    } catch (const FileError& e) {  // the spool could not be saved: sending stops
        progress.Clear();
        err_ << "orvanta-decode: " << e.what() << "\n";
        return {ExitUnreadable, partial};
    }
    bool unsent = false;
    if (submitted) {
        progress.Clear();
        err_ << FrameSubmitter::Summary(*submitted, options.DryRun) << "\n";
        unsent = submitted->Queued != 0 || submitted->Rejected != 0;
    }
    std::string incomplete;  // what the run could not give
    try {
        formatter->End();
    } catch (const Error& e) {
        incomplete = e.Reason();
    }
    progress.Clear();
    // Live output cannot be decoded again: what was written is kept whatever
    // ends the run. A run over files gives all it was asked for or nothing.
    if (read == ReadResult::WriteFailed) {
        return {ExitUnreadable, partial};
    }
    sink.Flush();
    out.flush();
    if (!incomplete.empty()) {
        err_ << "orvanta-decode: " << incomplete << "\n";
        return {ExitUnreadable, Keep::Nothing};
    }
    if (!out) {
        ReportWriteFailure(outputName, out);
        return {ExitUnreadable, partial};
    }
    if (read == ReadResult::Interrupted) {
        return {ExitUnreadable, partial};
    }
    // A run's failures rank: what was not read or not sent (1) before what
    // the check found (3), so unsent frames are never hidden by a limit.
    if (read != ReadResult::AllRead || unsent) {
        return {ExitUnreadable, Keep::All};
    }
    if (check != nullptr && check->FoundRed()) {
        return {ExitOutOfLimits, Keep::All};
    }
    return {ExitOk, Keep::All};
}

// A definition that cannot be read stops the run before anything is read:
// decoded with the built-in beacon instead, another satellite's frames
// would give nothing, or nonsense. What it leaves out is told.
bool DecodeCommand::LoadSatellite(const DecodeOptions& options) {
    satellite_.reset();
    if (options.Satellite.empty()) {
        return true;
    }
    try {
        satellite_ = definition::ReadDefinitionFile(options.Satellite);
    } catch (const FileError& e) {
        Tell(e.Path() + ": " + e.Reason());
        return false;
    }
    for (const std::string& note : satellite_->notes) {
        Tell(options.Satellite + ": " + note);
    }
    if (satellite_->channels.empty()) {
        err_ << "orvanta-decode: " << options.Satellite
             << ": names no field (no usable :field line in its doc, or nothing it reads "
                "gives a value)\n";
        satellite_.reset();
        return false;
    }
    return true;
}

// A limits file that cannot be read or is not sound stops the run before
// any output: a check without its limits would pass every beacon.
bool DecodeCommand::LoadLimits(const DecodeOptions& options) {
    limits_.reset();
    if (options.Limits.empty()) {
        return true;
    }
    try {
        if (satellite_) {
            std::vector<std::string> names;
            for (const auto& channel : satellite_->channels) {
                names.push_back(channel.name);
            }
            limits_ = LimitsFileReader::Read(options.Limits, names);
            return true;
        }
        limits_ = LimitsFileReader::Read(options.Limits);
        return true;
    } catch (const FileError& e) {
        Tell(e.Path() + ": " + e.Reason());
        return false;
    }
}

// An address the server cannot take stops the run before anything is read.
bool DecodeCommand::PrepareInflux(const DecodeOptions& options) {
    influx_.reset();
    if (options.InfluxUrl.empty()) {
        return true;
    }
    try {
        influx_ = InfluxWriteTarget::FromUrl(options.InfluxUrl, options.InfluxToken);
        return true;
    } catch (const Error& e) {
        err_ << "orvanta-decode: " << e.what() << "\n";
        return false;
    }
}

void DecodeCommand::ReportWriteFailure(const std::string& outputName, const std::ostream& out) {
    err_ << "orvanta-decode: the output could not be written: " << outputName << ": "
         << DescriptorBuffer::FailureReason(out) << "\n";
}

std::vector<std::string> DecodeCommand::ReadOnce(std::vector<std::string> inputs) {
    std::vector<std::string> once;
    std::vector<std::pair<FileIdentity, std::string>> seen;
    for (auto& input : inputs) {
        const std::optional<FileIdentity> id = IdentityOf(input);
        const auto same = std::find_if(seen.begin(), seen.end(),
                                       [&](const auto& s) { return id && s.first == *id; });
        if (same != seen.end()) {
            err_ << "orvanta-decode: " << input << ": the same file as " << same->second
                 << "; read once\n";
            continue;
        }
        if (id) {
            seen.emplace_back(*id, input);
        }
        once.push_back(std::move(input));
    }
    return once;
}

DecodeCommand::ReadResult DecodeCommand::ReadAll(RunState& run) {
    std::optional<definition::SatelliteFrames> frames;
    if (satellite_) {
        frames.emplace(*satellite_);
        // A costly definition looks at Ctrl-C within its frames, so the run
        // ends at once, not after the block of frames in hand.
        frames->SetStop(LiveInput::InterruptScope::Interrupted);
    }
    definition::SatelliteFrames* rule = frames ? &*frames : nullptr;
    FormattingSink beacons(run.formatter, rule);
    std::optional<SubmittingSink> submitting;
    if (run.submitter != nullptr) {
        submitting.emplace(beacons, *run.submitter);
    }
    BeaconSink& out = submitting ? static_cast<BeaconSink&>(*submitting) : beacons;
    BeaconMerger merger;
    BeaconSink& sink = run.options.Merge ? static_cast<BeaconSink&>(merger) : out;
    KissLogReader reader(sink);
    reader.SetBeaconRule(rule);
    InputFileReader files(sink, run.options.Input, rule);
    std::vector<std::string> inputs = ReadOnce(ReadingOrder::Sort(run.options.Files));
    const std::string& tnc = TncText(run.options);
    if (!tnc.empty()) {
        inputs.push_back(tnc);
    }
    bool allRead = true;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string& input = inputs[i];
        const bool tcp = !tnc.empty() && i + 1 == inputs.size();
        // A frame list on standard input is read to its end, as a file is.
        const bool live =
            tcp || (input == "-" && InputFormats::Of(run.options.Input).Read == nullptr);
        if (LiveInput::InterruptScope::Interrupted()) {
            run.progress.Clear();
            err_ << "orvanta-decode: interrupted before " << input << "\n";
            return ReadResult::Interrupted;
        }
        beacons.SetFile(input);
        merger.SetSource(input);
        run.progress.Restart();
        if (run.submitter != nullptr) {
            run.submitter->SetLive(live);
        }
        try {
            const std::string report =
                Report(ReadInput(run, input, tcp, reader, files, beacons), rule) +
                SpooledNote(run.submitter);
            allRead = allRead && !run.recordingFailed;
            if (run.options.Stats) {
                run.progress.Clear();
                err_ << input << ": " << report << "\n";
            }
        } catch (const ReadError& e) {
            run.progress.Clear();
            err_ << "orvanta-decode: " << e.Path() << ": " << e.Reason() << "\n";
            allRead = false;
        } catch (const OutputFailed&) {
            run.progress.Clear();
            ReportWriteFailure(run.outputName, run.out);
            return ReadResult::WriteFailed;
        }
        // Ctrl-C ends a live input normally; anywhere else it leaves the run
        // incomplete.
        if (LiveInput::InterruptScope::Interrupted() && !live) {
            run.progress.Clear();
            err_ << "orvanta-decode: interrupted while reading " << input << "\n";
            return ReadResult::Interrupted;
        }
    }
    if (run.options.Merge) {
        Replay(merger, out, beacons, run.options.Stats);
    }
    return allRead ? ReadResult::AllRead : ReadResult::SomeUnread;
}

// Standard input is live KISS unless a frame list is asked for, which is
// read as it comes; a file is read in the format it is given or shows.
std::string DecodeCommand::ReadInput(RunState& run, const std::string& input, bool tcp,
                                     KissLogReader& reader, InputFileReader& files,
                                     const FormattingSink& beacons) {
    const InputFormat asked = run.options.Input;
    const bool listAsked = InputFormats::Of(asked).Read != nullptr;
    if (!tcp && input == "-" && listAsked) {
        return files.ReadStandardInput(asked,
                                       AfterBlock(run, beacons, FileInput::StandardInput().Size()));
    }
    if (tcp || input == "-") {
        return ReadingReportText::Describe(ReadOne(run, input, tcp, reader, beacons));
    }
    const InputFormat format = files.FormatOf(input);
    if (format != InputFormat::Kiss) {
        return files.ReadList(input, format, AfterBlock(run, beacons, FileInput(input).Size()));
    }
    return files.Note(format) +
           ReadingReportText::Describe(ReadOne(run, input, tcp, reader, beacons));
}

// Beacons that came while the frame database kept the queue full waited in
// the spool instead; the reading report says how many.
std::string DecodeCommand::SpooledNote(SubmitWorker* submitter) {
    const std::uint64_t spooled = submitter != nullptr ? submitter->TakeSpooledWhileBusy() : 0;
    return spooled == 0 ? std::string()
                        : "; " + CountText(spooled, "beacon", "beacons") +
                              " spooled while the frame database was busy";
}

std::string DecodeCommand::Report(std::string text, definition::SatelliteFrames* frames) {
    if (frames != nullptr) {
        const std::string reasons = frames->TakeReport();
        if (!reasons.empty()) {
            // They name the definition's attributes, which may hold anything.
            text += "; ";
            TerminalText::AppendEscapedUtf8(text, reasons);
        }
    }
    return text;
}

void DecodeCommand::Replay(const BeaconMerger& merger, BeaconSink& out, FormattingSink& beacons,
                           bool stats) {
    merger.Replay(out, [&beacons](const std::string& source) { beacons.SetFile(source); });
    if (stats) {
        err_ << "merged: " << CountText(merger.Merged(), "repeated frame", "repeated frames")
             << " into " << CountText(merger.Kept(), "beacon", "beacons") << "\n";
    }
}

ReadingReport DecodeCommand::ReadOne(RunState& run, const std::string& input, bool tcp,
                                     KissLogReader& reader, const FormattingSink& beacons) {
    // A failed write ends the run at once rather than at the input's end,
    // which for a live input may be hours away.
    const auto checkOutput = [&run] {
        if (!run.out) {
            throw OutputFailed{};
        }
    };
    if (tcp || input == "-") {
        const std::string name = tcp ? input : std::string("standard input");
        const std::string state = tcp ? "connected" : "reading";
        const auto afterPiece = [&] {
            if (run.submitter != nullptr) {
                run.submitter->ShowMessages();
            }
            run.formatter.Flush();
            checkOutput();
            run.progress.Live(name, state, beacons.Records());
        };
        if (!tcp) {
            return LiveInput::Read(STDIN_FILENO, name, reader, afterPiece);
        }
        const auto tell = [&](const std::string& line) {
            run.progress.Clear();
            err_ << "orvanta-decode: " << line << std::endl;
        };
        const TncAddress::Reading address = TncAddress::Read(input);
        if (!address.Address) {
            throw ReadError(input, address.Problem);
        }
        const DecodeOptions& o = run.options;
        TncInput live({o.KissTcp.empty() ? LiveProtocol::Agwpe : LiveProtocol::KissTcp,
                       *address.Address, o.Reconnect, o.RecordingFile, reconnectWaits_},
                      tell);
        const ReadingReport report = live.Read(reader, afterPiece);
        run.recordingFailed = live.RecordingFailed();
        return report;
    }
    FileInput file(input);
    return file.Read(reader, AfterBlock(run, beacons, file.Size()));
}

// A failed write ends the run at once; the progress line counts the bytes
// read, of a log or a list, and the beacons written.
FileInput::AfterBlock DecodeCommand::AfterBlock(RunState& run, const FormattingSink& beacons,
                                                std::optional<std::uint64_t> size) {
    return [&run, &beacons, size](std::uint64_t bytesRead) {
        if (!run.out) {
            throw OutputFailed{};
        }
        run.progress.File(bytesRead, size, beacons.Records());
    };
}

}  // namespace orvanta::cli
