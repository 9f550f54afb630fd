// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace orvanta::bench {

// The console report, then the rates set against the aims in one place.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void PrintAims(double peakMemoryMiB) const;

  private:
    double Rate(const std::string& name) const;

    std::map<std::string, double> bytesPerSecond_;
};

}  // namespace orvanta::bench
