// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/BeaconRecord.h"

namespace orvanta {

// The beacons of one open, numbered from 1. Its capacity is fixed: beacons
// beyond it are not stored but counted, so the caller can tell the operator
// how many were left out. A live session keeps the newest beacons instead:
// the oldest scrolls out (it stays in the session's recording).
class RecordTable {
  public:
    static constexpr std::int32_t DefaultCapacity = 1000;

    enum class Overflow { LeaveOutNewest, DropOldest };

    explicit RecordTable(std::int32_t capacity = DefaultCapacity);

    // Starts a new open or live session: numbering begins again at record 1.
    void Reset(Overflow overflow = Overflow::LeaveOutNewest);

    // The slot of the next record. When the table is full it is nullptr for
    // LeaveOutNewest, and the oldest record's slot, renumbered as the newest,
    // for DropOldest; either way the beacon that does not fit is counted in
    // LeftOut().
    BeaconRecord* Append();

    bool DropsOldest() const { return overflow_ == Overflow::DropOldest; }

    std::int32_t RecordCount() const { return recordCount_; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(records_.size()); }
    std::int64_t LeftOut() const { return leftOut_; }

    // Record n, 1 <= n <= RecordCount(); throws Error for any other n.
    const BeaconRecord& Record(std::int32_t n) const;

  private:
    std::vector<BeaconRecord> records_;
    Overflow overflow_ = Overflow::LeaveOutNewest;
    std::int32_t first_ = 0;  // slot of record 1 once the oldest scroll out
    std::int32_t recordCount_ = 0;
    std::int64_t leftOut_ = 0;
};

}  // namespace orvanta
