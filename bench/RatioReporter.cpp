// SPDX-License-Identifier: GPL-3.0-or-later
#include "RatioReporter.h"

#include <cstdio>

namespace orvanta::bench {

namespace {

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const auto it = run.counters.find("bytes_per_second");
        if (it == run.counters.end()) {
            continue;
        }
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const std::string& name = run.run_name.function_name;  // "drifting/Decode"
        if (median || (run.run_type == Run::RT_Iteration && !bytesPerSecond_.contains(name))) {
            bytesPerSecond_[name] = it->second.value;
        }
    }
}

void RatioReporter::SetPeakMemory(const std::string& log, double mebibytes) {
    logs_.push_back(log);
    peakMiB_[log] = mebibytes;
}

double RatioReporter::Rate(const std::string& log, const std::string& what) const {
    const auto it = bytesPerSecond_.find(log + "/" + what);
    return it == bytesPerSecond_.end() ? 0 : it->second;
}

void RatioReporter::PrintRatioRow(const char* label, const char* what, double aim,
                                  const char* aimText, bool asFraction) const {
    std::printf("  %-26s", label);
    std::string verdicts;
    for (const std::string& log : logs_) {
        const double scan = Rate(log, ScanName);
        const double rate = Rate(log, what);
        if (scan <= 0 || rate <= 0) {
            std::printf(" %10s %-8s", "-", "");
            continue;
        }
        const double ratio = rate / scan;
        if (asFraction) {
            std::printf("  1/%-7.0f %-8s", 1 / ratio, Verdict(ratio >= aim));
        } else {
            std::printf(" %-10.2f %-8s", ratio, Verdict(ratio >= aim));
        }
    }
    std::printf(" %s\n", aimText);
}

void RatioReporter::PrintAims() const {
    std::printf("\nAgainst the aims (medians; each log against its own memchr scan):\n");
    std::printf("  %-26s", "");
    for (const std::string& log : logs_) {
        std::printf(" %-19s", log.c_str());
    }
    std::printf(" aim\n  %-26s", "memchr scan, MB/s");
    for (const std::string& log : logs_) {
        std::printf(" %-19.0f", Rate(log, ScanName) / 1e6);
    }
    std::printf("\n");
    PrintRatioRow("decode / scan", DecodeName, 0.5, ">= 0.50", false);
    PrintRatioRow("csv to /dev/null / scan", CsvName, 1.0 / 40, ">= 1/40", true);
    PrintRatioRow("jsonl to /dev/null / scan", JsonlName, 1.0 / 40, ">= 1/40", true);
    std::printf("  %-26s", "peak memory, csv run, MiB");
    for (const std::string& log : logs_) {
        const double peak = peakMiB_.at(log);
        std::printf(" %-10.1f %-8s", peak, peak > 0 ? Verdict(peak < 20) : "not run");
    }
    std::printf(" < 20\n");
}

}  // namespace orvanta::bench
