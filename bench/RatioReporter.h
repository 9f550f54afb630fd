// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace orvanta::bench {

// The console report, then the rates of every log set against the aims in
// one table, each figure with its margin. Benchmarks are named "log/what";
// a median of repetitions is preferred to a single run when there is one.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    static constexpr const char* ScanName = "MemchrScan";
    static constexpr const char* DecodeName = "Decode";
    static constexpr const char* CsvName = "CliCsv";
    static constexpr const char* JsonlName = "CliJsonl";

    void ReportRuns(const std::vector<Run>& runs) override;
    void SetPeakMemory(const std::string& log, double mebibytes);
    void PrintAims() const;

  private:
    double Rate(const std::string& log, const std::string& what) const;
    void PrintRatioRow(const char* label, const char* what, double aim, const char* aimText,
                       bool asFraction) const;

    std::map<std::string, double> bytesPerSecond_;
    std::vector<std::string> logs_;
    std::map<std::string, double> peakMiB_;
};

}  // namespace orvanta::bench
