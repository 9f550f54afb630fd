// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kiss/BeaconSink.h"
#include "model/RecordTable.h"

namespace orvanta {

// Decodes every beacon into the next record of a table; beacons beyond the
// table's capacity are counted by the table.
class RecordTableSink : public BeaconSink {
  public:
    explicit RecordTableSink(RecordTable& table) : table_(table) {}

    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) override;

  private:
    RecordTable& table_;
};

}  // namespace orvanta
