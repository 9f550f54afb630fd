// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SampleLogGenerator.h"

namespace orvanta::bench {

// A generated log for the benchmarks: about 100 MB in a temporary file,
// written piece by piece, so the benchmark stays small until Bytes() reads
// it into memory. The file goes with the object.
class BenchLog {
  public:
    static constexpr std::size_t TargetBytes = 100u * 1000 * 1000;

    explicit BenchLog(tools::SampleLogGenerator::Content content);
    ~BenchLog();
    BenchLog(const BenchLog&) = delete;
    BenchLog& operator=(const BenchLog&) = delete;

    const std::vector<std::uint8_t>& Bytes();
    // Gives the memory back, for the next log's turn.
    void Release();
    const std::string& File() const { return file_; }
    const std::string& Name() const { return name_; }
    std::int64_t Beacons() const { return beacons_; }
    std::size_t Size() const { return size_; }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t size_ = 0;
    std::string file_;
    std::string name_;
    std::int64_t beacons_ = 0;
};

}  // namespace orvanta::bench
