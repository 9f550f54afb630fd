// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <iostream>

#include "cli/DecodeCommand.h"
#include "cli/DescriptorBuffer.h"
#include "cli/StandardDescriptors.h"
#include "net/CurlLibrary.h"

int main(int argc, char** argv) {
    orvanta::cli::StandardDescriptors::OpenClosedOnDevNull();
    std::ios::sync_with_stdio(false);
    // Standard output through a buffer that keeps the reason of a failed write.
    orvanta::cli::DescriptorBuffer outBuffer(STDOUT_FILENO);
    std::ostream out(&outBuffer);
    // Before any thread: the HTTP library's set-up is not thread-safe.
    const orvanta::CurlLibrary curl;
    orvanta::cli::DecodeCommand command(out, std::cerr);
    command.SetTerminals(::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1);
    const int status = command.Run(argc, argv);
    out.flush();
    return status;
}
