// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RecordTable.h"

#include <stdexcept>
#include <string>

namespace orvanta {

RecordTable::RecordTable(std::int32_t capacity)
    : records_(static_cast<std::size_t>(capacity > 0 ? capacity : 0)) {}

void RecordTable::Reset() {
    recordCount_ = 0;
    leftOut_ = 0;
}

BeaconRecord* RecordTable::Append() {
    if (recordCount_ >= Capacity()) {
        ++leftOut_;
        return nullptr;
    }
    return &records_[static_cast<std::size_t>(recordCount_++)];
}

const BeaconRecord& RecordTable::Record(std::int32_t n) const {
    if (n < 1 || n > recordCount_) {
        throw std::out_of_range("record " + std::to_string(n) + " is not in the table (1 to " +
                                std::to_string(recordCount_) + ")");
    }
    return records_[static_cast<std::size_t>(n - 1)];
}

}  // namespace orvanta
