// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RecordTable.h"

#include <string>

#include "model/Error.h"

namespace orvanta {

RecordTable::RecordTable(std::int32_t capacity)
    : records_(static_cast<std::size_t>(capacity > 0 ? capacity : 0)) {}

// Forgets the records without freeing or clearing their slots.
void RecordTable::Reset(Overflow overflow) {
    overflow_ = overflow;
    first_ = 0;
    recordCount_ = 0;
    leftOut_ = 0;
}

BeaconRecord* RecordTable::Append() {
    if (recordCount_ < Capacity()) {
        return &records_[static_cast<std::size_t>(recordCount_++)];
    }
    // Counts every beacon past capacity, whether it is dropped or replaces the oldest.
    ++leftOut_;
    // A zero capacity would divide by zero below.
    if (overflow_ == Overflow::LeaveOutNewest || Capacity() == 0) {
        return nullptr;
    }
    BeaconRecord* oldest = &records_[static_cast<std::size_t>(first_)];
    // With capacity 3, a fourth append reuses slot 0 and first_ becomes 1, so record 1 is slot 1
    // and record 3 is slot 0.
    first_ = (first_ + 1) % Capacity();
    *oldest = BeaconRecord{};  // nothing of the dropped beacon may show through
    return oldest;
}

const BeaconRecord& RecordTable::Record(std::int32_t n) const {
    if (n < 1 || n > recordCount_) {
        throw Error("record " + std::to_string(n) + " is not in the table (1 to " +
                    std::to_string(recordCount_) + ")");
    }
    // Capacity is nonzero here, since n ≥ 1 means the table holds at least one record.
    return records_[static_cast<std::size_t>((first_ + n - 1) % Capacity())];
}

}  // namespace orvanta
