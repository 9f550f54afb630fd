// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvanta::bench {

// The generated log every benchmark works on: about 100 MB in a temporary
// file, made once and written piece by piece, so the benchmark stays small
// until Bytes() reads it into memory.
class BenchLog {
  public:
    static constexpr std::size_t TargetBytes = 100u * 1000 * 1000;

    static BenchLog& Get();
    ~BenchLog();

    const std::vector<std::uint8_t>& Bytes();
    const std::string& File() const { return file_; }
    std::int64_t Beacons() const { return beacons_; }
    std::size_t Size() const { return size_; }

  private:
    BenchLog();

    std::vector<std::uint8_t> bytes_;
    std::size_t size_ = 0;
    std::string file_;
    std::int64_t beacons_ = 0;
};

}  // namespace orvanta::bench
