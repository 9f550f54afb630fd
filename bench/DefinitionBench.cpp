// SPDX-License-Identifier: GPL-3.0-or-later
// The definition interpreter's speed, side by side in one run with what it is
// held to:
// - frames of a 50-field AX.25 telemetry definition and of one whose
//   channels are value instances computed from a list of bytes, every field
//   produced, against the official compiler's JavaScript parser in node on
//   the same definitions and frames (aim: at least ten times its frames per
//   second);
// - the sample beacons through satellites/orvanta.ksy against the
//   compiled-in table (aim: at least half its speed).
// - the peak memory of orvanta-decode --satellite over a large log (aim:
//   under 20 MiB at any input size).
// Each speed is the median of five timed rounds.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SampleLogGenerator.h"
#include "decode/BeaconDecoder.h"
#include "definition/DefinitionReader.h"
#include "definition/FrameParser.h"
#include "formats/HexText.h"

namespace {

using namespace orvanta;
using Frames = std::vector<std::vector<std::uint8_t>>;
using Clock = std::chrono::steady_clock;

// Items a second of `work(i)` over rounds of about `seconds` each; median of five.
double Rate(std::size_t items, double seconds, const std::function<void(std::size_t)>& work) {
    std::array<double, 5> rates{};
    for (double& rate : rates) {
        std::size_t done = 0;
        const auto start = Clock::now();
        double elapsed = 0;
        while (elapsed < seconds) {
            for (std::size_t i = 0; i < items; ++i) {
                work(i);
            }
            done += items;
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        }
        rate = static_cast<double>(done) / elapsed;
    }
    std::sort(rates.begin(), rates.end());
    return rates[2];
}

double Interpreter(const definition::Definition& d, const Frames& frames) {
    definition::FrameParser parser(d);
    std::size_t present = 0;
    const double rate = Rate(frames.size(), 0.4, [&](std::size_t i) {
        if (parser.Parse(frames[i])) {
            for (std::size_t c = 0; c < d.channels.size(); ++c) {
                present += parser.Field(c).Present() ? 1 : 0;
            }
        }
    });
    if (present == 0) {
        std::printf("no field decoded: the benchmark's frames do not fit the definition\n");
    }
    return rate;
}

// The bench definition's frames: its header, then random telemetry bytes.
Frames TelemetryFrames() {
    std::mt19937 random(5);
    Frames frames;
    for (int n = 0; n < 256; ++n) {
        std::vector<std::uint8_t> f;
        for (char c : std::string("CQ    ")) {
            f.push_back(static_cast<std::uint8_t>(c << 1));
        }
        f.push_back(0x60);
        for (char c : std::string("ORV1  ")) {
            f.push_back(static_cast<std::uint8_t>(c << 1));
        }
        f.insert(f.end(), {static_cast<std::uint8_t>(0x61 + 2 * (n % 8)), 0x03, 0xF0});
        for (int i = 0; i < 103; ++i) {
            f.push_back(static_cast<std::uint8_t>(random()));
        }
        frames.push_back(std::move(f));
    }
    return frames;
}

double JavaScript(const std::string& ksy, const Frames& frames) {
    const std::string path = "/tmp/orvanta-definition-bench-" + std::to_string(getpid()) + ".hex";
    {
        std::ofstream out(path);
        for (const auto& f : frames) {
            out << HexText::UpperText(f) << "\n";
        }
    }
    const std::string command = "node " ORVANTA_SOURCE_DIR "/tools/kaitai-reference/bench.js '" +
                                ksy + "' '" + path + "' 3";
    double rate = 0;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::fscanf(pipe, "javascript_frames_per_second %lf", &rate);
        pclose(pipe);
    }
    std::remove(path.c_str());
    return rate;
}

// A random-content log of `beacons` beacons, written in pieces so that this
// process stays small; its path.
std::string LargeLog(int beacons) {
    const std::string path = "/tmp/orvanta-definition-bench-" + std::to_string(getpid()) + ".kss";
    tools::SampleLogGenerator generator(3, tools::SampleLogGenerator::Content::Random);
    std::ofstream out(path, std::ios::binary);
    std::vector<std::uint8_t> piece;
    for (int done = 0; done < beacons; done += 10000) {
        piece.clear();
        generator.Generate(10000, piece);
        out.write(reinterpret_cast<const char*>(piece.data()),
                  static_cast<std::streamsize>(piece.size()));
    }
    return path;
}

struct CommandRun {
    double seconds = -1;
    double peakMiB = -1;
};

// The real command decoding `log` to JSON lines, with the beacon's
// definition or with the built-in table: its time and peak resident memory.
CommandRun RunDecode(const std::string& log, bool satellite) {
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<const char*> argv = {ORVANTA_DECODE_PATH};
        if (satellite) {
            argv.insert(argv.end(), {"--satellite", ORVANTA_SOURCE_DIR "/satellites/orvanta.ksy"});
        }
        argv.insert(argv.end(),
                    {"--format", "jsonl", "--output", "/dev/null", log.c_str(), nullptr});
        ::execv(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) < 0 || status != 0) {
        return {};
    }
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};  // ru_maxrss is in KiB
}

// The median time of three runs, and the largest peak.
CommandRun MedianRun(const std::string& log, bool satellite) {
    std::array<CommandRun, 3> runs;
    for (auto& run : runs) {
        run = RunDecode(log, satellite);
    }
    std::sort(runs.begin(), runs.end(),
              [](const CommandRun& a, const CommandRun& b) { return a.seconds < b.seconds; });
    CommandRun median = runs[1];
    for (const auto& run : runs) {
        median.peakMiB = std::max(median.peakMiB, run.peakMiB);
    }
    return median;
}

void PrintAim(const char* what, double ratio, double aim) {
    std::printf("  %-44s %8.2f  aim >= %-4g %-6s margin %+5.0f %%\n", what, ratio, aim,
                ratio >= aim ? "met" : "MISSED", (ratio / aim - 1) * 100);
}

}  // namespace

int main() {
    const Frames frames = TelemetryFrames();
    std::vector<std::pair<std::string, double>> againstJavaScript;
    for (const char* name : {"ax25-telemetry.ksy", "byte-block.ksy"}) {
        const std::string ksy = std::string(ORVANTA_SOURCE_DIR "/bench/definitions/") + name;
        const definition::Definition satellite = definition::ReadDefinitionFile(ksy);
        const double ours = Interpreter(satellite, frames);
        const double javascript = JavaScript(ksy, frames);
        std::printf(
            "%s (%zu fields): this program %.0f frames/s, JavaScript parser %.0f frames/s\n",
            satellite.id.c_str(), satellite.channels.size(), ours, javascript);
        againstJavaScript.emplace_back(satellite.id + " / JavaScript parser",
                                       javascript > 0 ? ours / javascript : 0);
    }

    const definition::Definition beacon =
        definition::ReadDefinitionFile(ORVANTA_SOURCE_DIR "/satellites/orvanta.ksy");
    tools::SampleLogGenerator generator(1);
    Frames beacons;
    for (int n = 0; n < 256; ++n) {
        const auto b = generator.NextBeacon();
        beacons.emplace_back(b.begin() + 1, b.end());  // the radio frame
    }
    BeaconRecord record;
    double sink = 0;
    const double builtIn = Rate(beacons.size(), 0.4, [&](std::size_t i) {
        std::array<std::uint8_t, BeaconDecoder::BeaconLength> kiss{};
        std::copy(beacons[i].begin(), beacons[i].end(), kiss.begin() + 1);
        BeaconDecoder::DecodeBeacon(kiss, "", record);
        sink += record.Values[3];
    });
    const double asData = Interpreter(beacon, beacons);
    std::printf("orvanta beacon: definition %.0f beacons/s, built-in table %.0f beacons/s%s\n",
                asData, builtIn, sink == 0.5 ? " " : "");

    const std::string log = LargeLog(300000);
    const CommandRun builtInRun = MedianRun(log, false);
    const CommandRun satelliteRun = MedianRun(log, true);
    std::remove(log.c_str());
    const double peak = satelliteRun.peakMiB;
    std::printf(
        "orvanta-decode to jsonl over 300,000 random beacons: built-in table %.2f s, "
        "--satellite orvanta.ksy %.2f s (peak %.1f MiB)\n",
        builtInRun.seconds, satelliteRun.seconds, peak);

    std::printf("\nAims (figure, aim, verdict, margin beyond the aim):\n");
    for (const auto& [what, ratio] : againstJavaScript) {
        PrintAim(what.c_str(), ratio, 10);
    }
    PrintAim("orvanta.ksy / built-in table, decoding alone", asData / builtIn, 0.5);
    PrintAim("orvanta.ksy / built-in table, orvanta-decode",
             satelliteRun.seconds > 0 ? builtInRun.seconds / satelliteRun.seconds : 0, 0.5);
    std::printf("  %-44s %8.1f  aim <  %-4g %-6s margin %+5.0f %%\n",
                "peak memory with --satellite, MiB", peak, 20.0,
                peak >= 0 && peak < 20 ? "met" : "MISSED", (1 - peak / 20) * 100);
    return 0;
}
