// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding speed set against a plain memchr scan of the same bytes, and the
// command-line decoder's output rate, on two logs: the drifting sample, which
// looks like a real pass, and the random-content log, which flatters nothing.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <string>

#include "BenchLog.h"
#include "RatioReporter.h"
#include "cli/DecodeCommand.h"
#include "decode/BeaconDecoder.h"
#include "kiss/KissFraming.h"
#include "kiss/KissLogReader.h"
#include "kiss/SpecialByteScan.h"

namespace orvanta::bench {
namespace {

// What any reader of the log must at least do: find every FEND.
void MemchrScan(benchmark::State& state, BenchLog& log) {
    const auto& bytes = log.Bytes();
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

// The reader's first pass: every FEND and FESC marked, a block of 64 bytes
// to one 64-bit mask; walking the marks is the rest of its framing.
void MarkScan(benchmark::State& state, BenchLog& log, SpecialByteScan::Marker mark) {
    const auto& bytes = log.Bytes();
    constexpr std::size_t kBlocks = 64;
    std::uint64_t masks[kBlocks];
    const std::size_t stretch = kBlocks * SpecialByteScan::MarkBlock;
    for (auto _ : state) {
        std::size_t specials = 0;
        for (std::size_t at = 0; at + stretch <= bytes.size(); at += stretch) {
            mark(bytes.data() + at, kBlocks, masks);
            for (std::uint64_t m : masks) {
                specials += static_cast<std::size_t>(std::popcount(m));
            }
        }
        benchmark::DoNotOptimize(specials);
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
void Decode(benchmark::State& state, BenchLog& log) {
    const auto& bytes = log.Bytes();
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

void Cli(benchmark::State& state, const BenchLog& log, OutputFormat format) {
    std::ofstream devNull("/dev/null");
    std::ostringstream errors;
    for (auto _ : state) {
        cli::DecodeCommand command(devNull, errors);
        cli::DecodeOptions options;
        options.Format = format;
        options.Output = "/dev/null";
        options.Files = {log.File()};
        if (command.Run(options) != 0) {
            state.SkipWithError(errors.str().c_str());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.Size()));
}

// The machine is shared, so every figure is the median of several runs.
constexpr int kRepetitions = 5;

void Register(BenchLog& log) {
    auto named = [&log](const std::string& what) { return log.Name() + "/" + what; };
    auto fast = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)
            ->MinTime(0.3)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly();
    };
    fast(benchmark::RegisterBenchmark(named(RatioReporter::ScanName).c_str(),
                                      [&log](benchmark::State& s) { MemchrScan(s, log); }));
    for (const auto& scan : SpecialByteScan::Implementations) {
        fast(benchmark::RegisterBenchmark(
            named("MarkScan" + std::string(scan.Name)).c_str(),
            [&log, mark = scan.Mark](benchmark::State& s) { MarkScan(s, log, mark); }));
    }
    fast(benchmark::RegisterBenchmark(named(RatioReporter::DecodeName).c_str(),
                                      [&log](benchmark::State& s) { Decode(s, log); }));
    for (const auto& [name, format] : {std::pair{RatioReporter::CsvName, OutputFormat::Csv},
                                       std::pair{RatioReporter::JsonlName, OutputFormat::Jsonl}}) {
        benchmark::RegisterBenchmark(
            named(name).c_str(),
            [&log, format = format](benchmark::State& s) { Cli(s, log, format); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly();
    }
}

// Peak resident memory of the real command decoding the whole log to csv.
double PeakMemoryMiB(const BenchLog& log) {
    const pid_t child = ::fork();
    if (child == 0) {
        const char* argv[] = {ORVANTA_DECODE_PATH, "--format",         "csv",  "--output",
                              "/dev/null",         log.File().c_str(), nullptr};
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
    using orvanta::bench::BenchLog;
    using Content = orvanta::tools::SampleLogGenerator::Content;
    benchmark::Initialize(&argc, argv);
    orvanta::bench::RatioReporter reporter;
    // One log at a time, so only one is ever in memory.
    for (Content content : {Content::Drifting, Content::Random}) {
        BenchLog log(content);
        std::printf("%s log: %.1f MB, %lld beacons\n", log.Name().c_str(),
                    static_cast<double>(log.Size()) / 1e6, static_cast<long long>(log.Beacons()));
        // Measured before the log is read in, while this process is small: a
        // child's peak counts the pages it shares with its parent until it
        // runs the command.
        reporter.SetPeakMemory(log.Name(), orvanta::bench::PeakMemoryMiB(log));
        orvanta::bench::Register(log);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::ClearRegisteredBenchmarks();
        log.Release();
    }
    reporter.PrintAims();
    benchmark::Shutdown();
    return 0;
}
