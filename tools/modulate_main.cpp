// SPDX-License-Identifier: GPL-3.0-or-later
// orvanta-modulate: a KISS log's frames as the audio a packet transmitter
// sends, for feeding a software modem in tests.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "LogModulation.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes a KISS log's data frames as packet radio audio (16-bit signed mono PCM)"};
    int baud = 1200;
    int rate = 48000;
    std::string input;
    app.add_option("--baud", baud, "1200 (AFSK) or 9600 (G3RUH)")
        ->check(CLI::IsMember({1200, 9600}));
    app.add_option("--rate", rate, "samples per second")->check(CLI::Range(8000, 192000));
    app.add_option("log", input, "KISS log to read")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        const auto pcm = orvanta::tools::LogModulation::Modulate(input, baud, rate);
        std::fwrite(pcm.data(), sizeof pcm[0], pcm.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "orvanta-modulate: " << e.what() << "\n";
        return 1;
    }
}
