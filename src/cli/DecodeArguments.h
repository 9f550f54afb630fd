// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>

#include "cli/DecodeOptions.h"

// orvanta-decode's command line: its options and their help, the usage
// text, and the checks between options made before anything runs.
namespace orvanta::cli::DecodeArguments {

struct Parsed {
    std::optional<DecodeOptions> Options;  // none: the program ends with Status
    int Status;
};

// Reads the arguments. --help and --version are answered on `out`, a usage
// error on `err` with the usage text; either way no options come back.
Parsed Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace orvanta::cli::DecodeArguments
