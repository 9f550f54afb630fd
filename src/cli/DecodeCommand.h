// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/BeaconFormatter.h"
#include "cli/DecodeOptions.h"
#include "cli/OutputSink.h"

namespace orvanta::cli {

// orvanta-decode: decodes KISS logs to text, JSON lines, CSV or a TLM report.
class DecodeCommand {
  public:
    static constexpr int ExitOk = 0;
    static constexpr int ExitUnreadable = 1;  // some file could not be read, or no output
    static constexpr int ExitUsage = 2;

    DecodeCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Parses the arguments and runs; returns the exit status.
    int Run(int argc, const char* const* argv);
    int Run(const DecodeOptions& options);

  private:
    struct Outcome {
        int Status;
        bool OutputComplete;  // the output holds all that was asked for
    };

    enum class ReadResult { AllRead, SomeUnread, Interrupted };

    Outcome Decode(const DecodeOptions& options, std::ostream& out);
    ReadResult ReadAll(const DecodeOptions& options, BeaconFormatter& formatter);
    std::unique_ptr<BeaconFormatter> MakeFormatter(const DecodeOptions& options, OutputSink& sink,
                                                   std::ostream& out);

    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace orvanta::cli
