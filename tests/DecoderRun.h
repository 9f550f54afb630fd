// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/DecodeCommand.h"

namespace orvanta::test {

// orvanta-decode run in-process, its output and errors kept.
struct DecoderRun {
    int status;
    std::string out;
    std::string err;
};

// Readies the command before it runs, e.g. with shorter waits.
using DecoderSetUp = std::function<void(cli::DecodeCommand&)>;

// `out`, when given, receives the output instead of the kept text.
inline DecoderRun RunDecoder(std::vector<std::string> args, std::ostream* out = nullptr,
                             const DecoderSetUp& setUp = {}) {
    args.insert(args.begin(), "orvanta-decode");
    std::vector<const char*> argv;
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    std::ostringstream captured, err;
    cli::DecodeCommand command(out != nullptr ? *out : captured, err);
    if (setUp) {
        setUp(command);
    }
    const int status = command.Run(static_cast<int>(argv.size()), argv.data());
    return {status, captured.str(), err.str()};
}

}  // namespace orvanta::test
