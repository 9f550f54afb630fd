// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory of orvanta-decode reading large station frame lists to CSV:
// an 80 MB export, an 88 MB JSON answer, an 80 MB list of hex lines, the
// export again on standard input, and 10 MB of JSON brackets nested without
// end. A list is read as it comes, so memory must not grow with it; each
// peak is printed against the aim with its margin.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "BeaconBuilder.h"
#include "ChildPeak.h"
#include "SatnogsExportWriter.h"

namespace {

namespace SatnogsExportWriter = orvanta::tools::SatnogsExportWriter;
using orvanta::bench::ChildPeak;
using orvanta::bench::Peak;
using orvanta::bench::PrintPeak;

constexpr int kFrames = 200000;
constexpr double kPeakAimMiB = 32;
constexpr std::size_t kNestedBytes = 10u * 1000 * 1000;

// "2024-03-10 09:53:03", `second` seconds into the pass's day.
std::string TimeText(int second) {
    const std::time_t t = 1710028800 + second;
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

orvanta::tools::BeaconBuilder::Bytes Frame(int i) {
    return orvanta::tools::BeaconBuilder()
        .ObcSeconds(i)
        .Int32(30, i % 1000)
        .Byte(40, static_cast<std::uint8_t>(i))
        .Frame();
}

// The list written piece by piece, so this process stays small: a child's
// peak counts the pages it shares with its parent until it runs the command.
template <typename Line>
void WriteList(const std::string& path, const char* head, Line line, const char* tail) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(head, f);
    for (int i = 0; i < kFrames; ++i) {
        const std::string text = line(i);
        std::fwrite(text.data(), 1, text.size(), f);
    }
    std::fputs(tail, f);
    std::fclose(f);
}

void WriteNested(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const std::string block(1000, '[');
    for (std::size_t done = 0; done < kNestedBytes; done += block.size()) {
        std::fwrite(block.data(), 1, block.size(), f);
    }
    std::fclose(f);
}

// The real command decoding the list to CSV; on standard input when
// `onStandardInput`, with its format named, as a pipe's list must be.
Peak PeakMemory(const std::string& list, bool onStandardInput) {
    if (onStandardInput) {
        const char* argv[] = {
            ORVANTA_DECODE_PATH, "--input-format", "satnogs-csv", "--format", "csv",
            "--output",          "/dev/null",      "-",           nullptr};
        return ChildPeak(argv, [&] { ::dup2(::open(list.c_str(), O_RDONLY), STDIN_FILENO); });
    }
    const char* argv[] = {ORVANTA_DECODE_PATH, "--format",   "csv",  "--output",
                          "/dev/null",         list.c_str(), nullptr};
    return ChildPeak(argv, [] {});
}

void PrintRow(const std::string& label, const std::string& list, const Peak& peak) {
    char name[64];
    std::snprintf(name, sizeof name, "%s (%.1f MB)", label.c_str(),
                  static_cast<double>(std::filesystem::file_size(list)) / 1e6);
    PrintPeak(name, peak, 0, kPeakAimMiB);
}

}  // namespace

int main() {
    char pattern[] = "/tmp/orvanta-list-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    const std::string csv = (folder / "export.csv").string();
    const std::string json = (folder / "answer.json").string();
    const std::string hex = (folder / "frames.txt").string();
    const std::string nested = (folder / "nested.json").string();
    WriteList(
        csv, "",
        [](int i) { return SatnogsExportWriter::CsvLine(TimeText(i), Frame(i), "ORV1-JN61"); }, "");
    WriteList(
        json, "{\"count\": 200000, \"next\": null, \"results\": [\n",
        [](int i) {
            return SatnogsExportWriter::JsonItem(TimeText(i), Frame(i), "ORV1-JN61") +
                   (i + 1 < kFrames ? ",\n" : "\n");
        },
        "]}\n");
    WriteList(
        hex, "",
        [](int i) {
            return SatnogsExportWriter::CsvLine(TimeText(i), Frame(i), "").substr(20, 372) + "\n";
        },
        "");
    WriteNested(nested);

    std::printf("Frame lists to CSV, peak memory of the real command:\n");
    std::printf("  %-38s %-10s %-6s %-7s  aim\n", "", "MiB", "", "margin");
    PrintRow("export", csv, PeakMemory(csv, false));
    PrintRow("export on standard input", csv, PeakMemory(csv, true));
    PrintRow("JSON answer", json, PeakMemory(json, false));
    PrintRow("hex lines", hex, PeakMemory(hex, false));
    PrintRow("JSON nested without end", nested, PeakMemory(nested, false));
    std::filesystem::remove_all(folder);
    return 0;
}
