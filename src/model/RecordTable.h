// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/BeaconRecord.h"

namespace orvanta {

// The beacons of one open, numbered from 1. Its capacity is fixed: beacons
// beyond it are not stored but counted, so the caller can tell the operator
// how many were left out.
class RecordTable {
  public:
    static constexpr std::int32_t DefaultCapacity = 1000;

    explicit RecordTable(std::int32_t capacity = DefaultCapacity);

    // Starts a new open: numbering begins again at record 1.
    void Reset();

    // The slot of the next record, or nullptr when the table is full (the
    // beacon is then counted in LeftOut()).
    BeaconRecord* Append();

    std::int32_t RecordCount() const { return recordCount_; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(records_.size()); }
    std::int64_t LeftOut() const { return leftOut_; }

    // Record n, 1 <= n <= RecordCount().
    const BeaconRecord& Record(std::int32_t n) const;

  private:
    std::vector<BeaconRecord> records_;
    std::int32_t recordCount_ = 0;
    std::int64_t leftOut_ = 0;
};

}  // namespace orvanta
