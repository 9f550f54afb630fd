// SPDX-License-Identifier: GPL-3.0-or-later
// orvanta-samplegen: writes a generated KISS log.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "SampleLogGenerator.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes a realistic generated KISS log of satellite beacons"};
    // Defaults: seed 1 and 120 beacons.
    std::uint32_t seed = 1;
    int beacons = 120;
    bool randomContent = false;
    std::string output;
    app.add_option("--seed", seed, "seed of the generator (same seed, same log)");
    app.add_flag("--random-content", randomContent,
                 "uniformly random channel bytes and finite floats instead of drifting values");
    app.add_option("--beacons", beacons, "number of beacons")->check(CLI::Range(0, 100000000));
    app.add_option("output", output, "file to write")->required();
    CLI11_PARSE(app, argc, argv);

    using Generator = orvanta::tools::SampleLogGenerator;
    const auto content = randomContent ? Generator::Content::Random : Generator::Content::Drifting;
    // The whole log is built in memory before the file is opened.
    const auto log = Generator(seed, content).Generate(beacons);
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(log.data()), static_cast<std::streamsize>(log.size()));
    // Checking after close catches a failed open, a failed write and a failed flush, since each of
    // them leaves the stream in a failed state.
    file.close();
    if (!file) {
        std::cerr << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
