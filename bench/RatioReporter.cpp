// SPDX-License-Identifier: GPL-3.0-or-later
#include "RatioReporter.h"

#include <cstdio>

namespace orvanta::bench {

namespace {

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

// How far a figure is from its aim, as a share of the aim: positive when
// it is met with room to spare, negative when missed by that much.
void PrintCell(const char* figure, bool met, double margin) {
    // The margin is printed as a signed whole percent, so 0.25 shows as "+25 %" and -0.2 as "-20
    // %".
    std::printf(" %-10s %-6s %+5.0f %%  ", figure, Verdict(met), margin * 100);
}

// Each log's column is this wide: a leading space plus a field padded to kCellWidth - 1
// characters.
constexpr int kCellWidth = 28;
constexpr double kPeakAimMiB = 20;

}  // namespace

// The console report is printed first. Then only runs carrying a bytes_per_second counter are
// kept, keyed by their function name.
void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const auto it = run.counters.find("bytes_per_second");
        if (it == run.counters.end()) {
            continue;
        }
        // A median aggregate always overwrites the stored rate. A plain iteration fills a name
        // only while it is empty. So the median wins in either arrival order, and without one the
        // first repetition stands.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const std::string& name = run.run_name.function_name;  // "drifting/Decode"
        if (median || (run.run_type == Run::RT_Iteration && !bytesPerSecond_.contains(name))) {
            bytesPerSecond_[name] = it->second.value;
        }
    }
}

// The order of these calls sets the column order. PrintAims lists only logs added here and looks
// up each one's peak with at().
void RatioReporter::SetPeakMemory(const std::string& log, double mebibytes) {
    logs_.push_back(log);
    peakMiB_[log] = mebibytes;
}

// A missing "log/what" rate reads as 0, which the rows print as "-".
double RatioReporter::Rate(const std::string& log, const std::string& what) const {
    const auto it = bytesPerSecond_.find(log + "/" + what);
    return it == bytesPerSecond_.end() ? 0 : it->second;
}

void RatioReporter::PrintRatioRow(const char* label, const char* what, double aim,
                                  const char* aimText, bool asFraction) const {
    std::printf("  %-26s", label);
    for (const std::string& log : logs_) {
        const double scan = Rate(log, ScanName);
        const double rate = Rate(log, what);
        if (scan <= 0 || rate <= 0) {
            std::printf(" %-*s", kCellWidth - 1, "-");
            continue;
        }
        const double ratio = rate / scan;
        char figure[32];
        if (asFraction) {
            // With an aim of 1/40, a ratio of 0.05 prints "1/20", and its margin of 0.05 / 0.025 -
            // 1 = 1 prints "+100 %".
            std::snprintf(figure, sizeof figure, "1/%.0f", 1 / ratio);
        } else {
            std::snprintf(figure, sizeof figure, "%.2f", ratio);
        }
        PrintCell(figure, ratio >= aim, ratio / aim - 1);
    }
    std::printf(" %s\n", aimText);
}

void RatioReporter::PrintAims() const {
    std::printf(
        "\nAgainst the aims (medians; each log against its own memchr scan; each figure with "
        "its margin, how far it is beyond the aim as a share of the aim):\n");
    std::printf("  %-26s", "");
    for (const std::string& log : logs_) {
        std::printf(" %-*s", kCellWidth - 1, log.c_str());
    }
    std::printf(" aim\n  %-26s", "memchr scan, MB/s");
    for (const std::string& log : logs_) {
        std::printf(" %-*.0f", kCellWidth - 1, Rate(log, ScanName) / 1e6);
    }
    std::printf("\n");
    PrintRatioRow("decode / scan", DecodeName, 0.5, ">= 0.50", false);
    PrintRatioRow("csv to /dev/null / scan", CsvName, 1.0 / 40, ">= 1/40", true);
    PrintRatioRow("jsonl to /dev/null / scan", JsonlName, 1.0 / 40, ">= 1/40", true);
    std::printf("  %-26s", "peak memory, csv run, MiB");
    for (const std::string& log : logs_) {
        const double peak = peakMiB_.at(log);
        // A peak of zero or below means the csv run was not measured for this log.
        if (peak <= 0) {
            std::printf(" %-*s", kCellWidth - 1, "not run");
            continue;
        }
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1f", peak);
        // The margin is inverted because lower is better: 15 MiB gives 1 - 15/20 = +25 %.
        PrintCell(figure, peak < kPeakAimMiB, 1 - peak / kPeakAimMiB);
    }
    std::printf(" < %.0f\n", kPeakAimMiB);
}

}  // namespace orvanta::bench
