// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/DecodeOptions.h"
#include "cli/input/FileIdentity.h"
#include "cli/input/FileInput.h"
#include "cli/output/FormattingSink.h"
#include "cli/output/ProgressLine.h"
#include "cli/submit/FrameSubmitter.h"
#include "cli/submit/SubmitWorker.h"
#include "definition/Definition.h"
#include "export/BeaconFormatter.h"
#include "export/OutputSink.h"
#include "kiss/KissLogReader.h"
#include "kiss/ReadingReport.h"
#include "limits/LimitTable.h"
#include "live/ReconnectWaits.h"
#include "model/Backoff.h"
#include "net/InfluxWriteTarget.h"
#include "settings/UserFolders.h"

namespace orvanta {
class BeaconMerger;
}  // namespace orvanta

namespace orvanta::cli {

class InputFileReader;

// orvanta-decode: decodes KISS logs to text, JSON lines, CSV or a TLM report.
class DecodeCommand {
  public:
    static constexpr int ExitOk = 0;
    static constexpr int ExitUnreadable = 1;  // some file could not be read, or no output
    static constexpr int ExitUsage = 2;
    static constexpr int ExitOutOfLimits = 3;  // --check found a value beyond its red limits

    DecodeCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Parses the arguments and runs; returns the exit status.
    int Run(int argc, const char* const* argv);
    int Run(const DecodeOptions& options);

    // Whether standard output and standard error are terminals; with
    // standard error a terminal a long run reports its progress there.
    void SetTerminals(bool outIsTerminal, bool errIsTerminal) {
        outIsTerminal_ = outIsTerminal;
        errIsTerminal_ = errIsTerminal;
    }

    // Where conf.ini and the program's own files are; unknown by default.
    void SetFolders(UserFolders folders) { folders_ = std::move(folders); }

    // When the progress line is shown; a test shows it at once.
    void SetProgressTiming(ProgressLine::Timing timing) { progressTiming_ = timing; }

    // The waits between attempts to reach a TNC with --reconnect;
    // ReconnectWaits unless a test sets shorter ones.
    void SetReconnectWaits(Backoff waits) { reconnectWaits_ = waits; }

    // The time now in Unix milliseconds, read when a run starts: the line
    // protocol's time of a defined satellite's beacon without a reception
    // time. The system clock unless a test sets another.
    using WallClock = std::function<std::int64_t()>;
    void SetWallClock(WallClock clock) { wallClock_ = std::move(clock); }

  private:
    // The station as conf.ini and the options describe it, telling on
    // standard error what the operator should know about the file; false,
    // with the reason told, when the file named with --config is unreadable.
    bool LoadStation(const DecodeOptions& options);
    // What becomes of an --output file when the run ends.
    enum class Keep { All, Written, Nothing };
    struct Outcome {
        int Status;
        Keep Output;
    };
    enum class ReadResult { AllRead, SomeUnread, Interrupted, WriteFailed };
    struct RunState {
        const DecodeOptions& options;
        BeaconFormatter& formatter;
        std::ostream& out;
        const std::string& outputName;
        ProgressLine& progress;
        bool recordingFailed = false;       // the live input's recording could not be written
        SubmitWorker* submitter = nullptr;  // when the beacons go to a frame database
    };

    // A run with standard input or a TNC among its inputs.
    static bool IsLive(const DecodeOptions& options);

    Outcome Decode(const DecodeOptions& options, std::ostream& out, const std::string& outputName);
    ReadResult ReadAll(RunState& run);
    std::string ReadInput(RunState& run, const std::string& input, bool tcp, KissLogReader& reader,
                          InputFileReader& files, const FormattingSink& beacons);
    // `out` takes the beacons; `beacons` hears of each change of input.
    void Replay(const BeaconMerger& merger, BeaconSink& out, FormattingSink& beacons, bool stats);
    ReadingReport ReadOne(RunState& run, const std::string& input, bool tcp, KissLogReader& reader,
                          const FormattingSink& beacons);
    // What follows each block of a file or a list read: the output's check
    // and the progress over `size` bytes.
    static FileInput::AfterBlock AfterBlock(RunState& run, const FormattingSink& beacons,
                                            std::optional<std::uint64_t> size);
    // The inputs without a file met before under another name, each named.
    std::vector<std::string> ReadOnce(std::vector<std::string> inputs);
    void ReportWriteFailure(const std::string& outputName, const std::ostream& out);
    void Tell(std::string_view message);
    bool LoadSatellite(const DecodeOptions& options);
    bool LoadLimits(const DecodeOptions& options);
    // The reading report of one input, with the reasons frames were not
    // the satellite's when a definition decides.
    std::string Report(std::string text, definition::SatelliteFrames* frames);
    static std::string SpooledNote(SubmitWorker* submitter);
    bool PrepareInflux(const DecodeOptions& options);
    bool PrepareSubmit(const DecodeOptions& options);
    // Whether the beacons are written at all: a run that forwards them
    // writes them only when a format, an output or a time series database
    // is asked for.
    static bool WritesBeacons(const DecodeOptions& options);
    // The writer of the format asked for, from the formats' table; posting
    // to a time series database takes the lines instead of the output.
    std::unique_ptr<BeaconFormatter> MakeFormatter(const DecodeOptions& options, OutputSink& sink);

    std::ostream& out_;
    std::ostream& err_;
    bool outIsTerminal_ = false;
    bool errIsTerminal_ = false;
    std::optional<definition::Definition> satellite_;
    std::optional<LimitTable> limits_;
    std::optional<InfluxWriteTarget> influx_;
    UserFolders folders_;
    Backoff reconnectWaits_ = ReconnectWaits;
    WallClock wallClock_;
    ProgressLine::Timing progressTiming_;
    StationSettings station_;
    std::optional<FrameSubmitter::Target> submit_;
};

}  // namespace orvanta::cli
