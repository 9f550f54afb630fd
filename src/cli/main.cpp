// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "cli/DecodeCommand.h"
#include "cli/StandardDescriptors.h"
#include "export/DescriptorBuffer.h"
#include "net/CurlLibrary.h"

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
    command.SetFolders(orvanta::cli::UserFolders::FromEnvironment(
        [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        },
        ec ? std::filesystem::path() : program.parent_path()));
    command.SetTerminals(::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1);
    const int status = command.Run(argc, argv);
    out.flush();
    return status;
}
