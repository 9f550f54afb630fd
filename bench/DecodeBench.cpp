// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding speed set against a plain memchr scan of the same bytes, and the
// command-line decoder's output rate.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "BenchLog.h"
#include "RatioReporter.h"
#include "cli/DecodeCommand.h"
#include "decode/BeaconDecoder.h"
#include "kiss/KissBytes.h"
#include "kiss/KissLogReader.h"

namespace orvanta::bench {
namespace {

// What any reader of the log must at least do: find every FEND.
void BM_MemchrScan(benchmark::State& state) {
    const auto& bytes = BenchLog::Get().Bytes();
    for (auto _ : state) {
        std::size_t fends = 0;
        const auto* p = bytes.data();
        const auto* end = p + bytes.size();
        while ((p = static_cast<const std::uint8_t*>(std::memchr(p, kiss::Fend, end - p))) !=
               nullptr) {
            ++fends;
            ++p;
        }
        benchmark::DoNotOptimize(fends);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

class DecodingSink : public BeaconSink {
  public:
    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view rx) override {
        BeaconDecoder::DecodeBeacon(frame, rx, record_);
        checksum_ += record_.Values[0] + record_.Values[72];
        benchmark::DoNotOptimize(record_);
    }
    double checksum_ = 0;

  private:
    BeaconRecord record_;
};

// Framing, unescaping, time stamps and all 76 channels, fed as the file
// reader feeds it, in 1 MiB blocks.
void BM_Decode(benchmark::State& state) {
    const auto& bytes = BenchLog::Get().Bytes();
    DecodingSink sink;
    KissLogReader reader(sink);
    std::uint64_t beacons = 0;
    for (auto _ : state) {
        reader.Start();
        for (std::size_t pos = 0; pos < bytes.size(); pos += KissLogReader::BlockSize) {
            reader.Feed(
                {bytes.data() + pos, std::min(KissLogReader::BlockSize, bytes.size() - pos)});
        }
        beacons += reader.Finish().Beacons;
    }
    benchmark::DoNotOptimize(sink.checksum_);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["beacons/s"] =
        benchmark::Counter(static_cast<double>(beacons), benchmark::Counter::kIsRate);
}

void RunCli(benchmark::State& state, const char* format) {
    auto& log = BenchLog::Get();
    std::ofstream devNull("/dev/null");
    std::ostringstream errors;
    for (auto _ : state) {
        cli::DecodeCommand command(devNull, errors);
        cli::DecodeOptions options;
        options.Format =
            std::string_view(format) == "csv" ? cli::OutputFormat::Csv : cli::OutputFormat::Jsonl;
        options.Output = "/dev/null";
        options.Files = {log.File()};
        if (command.Run(options) != 0) {
            state.SkipWithError(errors.str().c_str());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.Size()));
}

void BM_CliCsv(benchmark::State& state) {
    RunCli(state, "csv");
}
void BM_CliJsonl(benchmark::State& state) {
    RunCli(state, "jsonl");
}

BENCHMARK(BM_MemchrScan)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CliCsv)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CliJsonl)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Peak resident memory of the real command decoding the whole log to csv.
double PeakMemoryMiB() {
    const pid_t child = ::fork();
    if (child == 0) {
        const char* argv[] = {ORVANTA_DECODE_PATH,
                              "--format",
                              "csv",
                              "--output",
                              "/dev/null",
                              BenchLog::Get().File().c_str(),
                              nullptr};
        ::execv(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) < 0 || status != 0) {
        return -1;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

}  // namespace
}  // namespace orvanta::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto& log = orvanta::bench::BenchLog::Get();
    std::printf("generated log: %.1f MB, %lld beacons\n", static_cast<double>(log.Size()) / 1e6,
                static_cast<long long>(log.Beacons()));
    // Measured first, while this process is small: a child's peak counts the
    // pages it shares with its parent until it runs the command.
    const double peak = orvanta::bench::PeakMemoryMiB();
    orvanta::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintAims(peak);
    benchmark::Shutdown();
    return 0;
}
