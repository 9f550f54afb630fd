// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "cli/DecodeCommand.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    orvanta::cli::DecodeCommand command(std::cout, std::cerr);
    return command.Run(argc, argv);
}
