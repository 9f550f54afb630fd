// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "definition/Definition.h"
#include "definition/FieldValue.h"

namespace orvanta::definition {
class FrameParser;
}

namespace orvanta::app {

// The beacons of one open of a satellite defined by data: each beacon's
// field values as the definition gave them (absent ones kept absent, never
// 0), its radio frame and when it was received. Like the built-in beacon's
// record table it holds a fixed number of beacons: an open leaves out the
// newest beyond that and counts them, a live session drops the oldest.
class SatelliteTable {
  public:
    static constexpr std::size_t DefaultCapacity = 1000;

    enum class Overflow { LeaveOutNewest, DropOldest };

    explicit SatelliteTable(std::size_t fieldCount, std::size_t capacity = DefaultCapacity)
        : fieldCount_(fieldCount), capacity_(capacity) {}

    // Starts again with no beacons.
    void Reset(Overflow overflow = Overflow::LeaveOutNewest);

    // Keeps the beacon `parsed` holds (its last frame, parsed), received at
    // `rxText` / `rxUnixMs`. False when it did not fit and was counted.
    bool Add(definition::FrameParser& parsed, std::string_view rxText,
             std::optional<std::int64_t> rxUnixMs);

    std::size_t FieldCount() const { return fieldCount_; }
    std::size_t Size() const { return rows_.size(); }
    bool Empty() const { return rows_.empty(); }
    std::size_t Capacity() const { return capacity_; }
    std::uint64_t LeftOut() const { return leftOut_; }
    // Beacons dropped from the front in a live session since the Reset.
    std::uint64_t Dropped() const { return dropped_; }

    // Field `field` of beacon `row` (from 0); a text stays valid while the
    // beacon is in the table.
    definition::FieldValue Value(std::size_t row, std::size_t field) const;
    // The radio frame of beacon `row`, as the definition parsed it.
    std::span<const std::uint8_t> Frame(std::size_t row) const { return rows_[row].frame; }
    const std::string& RxText(std::size_t row) const { return rows_[row].rxText; }
    std::optional<std::int64_t> RxUnixMs(std::size_t row) const { return rows_[row].rxUnixMs; }

    // Every beacon's value of a field as a number, NaN where a beacon lacks
    // it or it is no number: the chart's series with its gaps.
    std::vector<double> Numbers(std::size_t field) const;
    // Whether any beacon holds a number (or a boolean) in the field.
    bool HasNumbers(std::size_t field) const;

  private:
    // A value without its text; texts live in the row's pool.
    struct Cell {
        definition::FieldValue::Kind kind = definition::FieldValue::Kind::Absent;
        bool boolean = false;
        definition::Integer integer;
        double number = 0;
        std::uint32_t textStart = 0;
        std::uint32_t textLength = 0;
    };
    struct Row {
        std::vector<Cell> cells;
        std::string texts;
        std::vector<std::uint8_t> frame;
        std::string rxText;
        std::optional<std::int64_t> rxUnixMs;
    };

    Row& NextRow();

    std::size_t fieldCount_;
    std::size_t capacity_;
    Overflow overflow_ = Overflow::LeaveOutNewest;
    std::deque<Row> rows_;
    std::uint64_t leftOut_ = 0;
    std::uint64_t dropped_ = 0;
};

}  // namespace orvanta::app
