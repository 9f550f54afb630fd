// SPDX-License-Identifier: GPL-3.0-or-later
#include "RatioReporter.h"

#include <cstdio>

namespace orvanta::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const auto it = run.counters.find("bytes_per_second");
        if (it != run.counters.end() && run.run_type == Run::RT_Iteration) {
            bytesPerSecond_[run.run_name.function_name] = it->second.value;
        }
    }
}

double RatioReporter::Rate(const std::string& name) const {
    const auto it = bytesPerSecond_.find(name);
    return it == bytesPerSecond_.end() ? 0 : it->second;
}

void RatioReporter::PrintAims(double peakMemoryMiB) const {
    const double scan = Rate("BM_MemchrScan");
    const double decode = Rate("BM_Decode");
    const double csv = Rate("BM_CliCsv") / 1e6;
    const double jsonl = Rate("BM_CliJsonl") / 1e6;
    auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
    std::printf("\nAgainst the aims (100 MB generated log):\n");
    if (scan > 0) {
        std::printf("  decode / memchr scan  %6.2f   (aim >= 0.50)  %s\n", decode / scan,
                    verdict(decode / scan >= 0.5));
    }
    std::printf("  csv to /dev/null      %6.0f MB/s (aim >= 100) %s\n", csv, verdict(csv >= 100));
    std::printf("  jsonl to /dev/null    %6.0f MB/s (aim >= 100) %s\n", jsonl,
                verdict(jsonl >= 100));
    if (peakMemoryMiB > 0) {
        std::printf("  peak memory, csv run  %6.1f MiB (aim < 20)   %s\n", peakMemoryMiB,
                    verdict(peakMemoryMiB < 20));
    }
}

}  // namespace orvanta::bench
