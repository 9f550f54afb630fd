// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "cli/DecodeCommand.h"
#include "cli/output/StandardDescriptors.h"
#include "net/CurlLibrary.h"
#include "settings/DescriptorBuffer.h"
#include "settings/UserFolders.h"

int main(int argc, char** argv) {
    orvanta::cli::StandardDescriptors::OpenClosedOnDevNull();
    std::ios::sync_with_stdio(false);
    // Standard output through a buffer that keeps the reason of a failed write.
    orvanta::DescriptorBuffer outBuffer(STDOUT_FILENO);
    std::ostream out(&outBuffer);
    // Before any thread: the HTTP library's set-up is not thread-safe.
    const orvanta::CurlLibrary curl;
    orvanta::cli::DecodeCommand command(out, std::cerr);
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    command.SetFolders(
        orvanta::UserFolders::FromProcess(ec ? std::filesystem::path() : program.parent_path()));
    command.SetTerminals(::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1);
    const int status = command.Run(argc, argv);
    out.flush();
    return status;
}
