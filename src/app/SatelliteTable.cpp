// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteTable.h"

#include <cmath>
#include <limits>

#include "definition/FrameParser.h"

namespace orvanta::app {

using Kind = definition::FieldValue::Kind;

void SatelliteTable::Reset(Overflow overflow) {
    // Field count and capacity are kept; only the rows, the counters and the overflow mode change.
    overflow_ = overflow;
    rows_.clear();
    leftOut_ = 0;
    dropped_ = 0;
}

// A live session reuses the dropped beacon's storage, so a long pass does
// not allocate for every beacon.
SatelliteTable::Row& SatelliteTable::NextRow() {
    if (rows_.size() < capacity_) {
        return rows_.emplace_back();
    }
    // The front row is moved to the back rather than freed, so its vectors and strings keep their
    // allocated capacity.
    Row reused = std::move(rows_.front());
    rows_.pop_front();
    ++dropped_;
    return rows_.emplace_back(std::move(reused));
}

bool SatelliteTable::Add(definition::FrameParser& parsed, std::string_view rxText,
                         std::optional<std::int64_t> rxUnixMs) {
    // A capacity of 0 leaves out every beacon in either mode. A full table in open mode refuses
    // the newest.
    if (capacity_ == 0 || (rows_.size() >= capacity_ && overflow_ == Overflow::LeaveOutNewest)) {
        ++leftOut_;
        return false;
    }
    // A full live table counts the beacon as left out, and NextRow also counts one dropped. For
    // example, the third beacon at capacity 2 makes LeftOut 1, Dropped 1 and Size 2.
    if (rows_.size() >= capacity_) {
        ++leftOut_;
    }
    Row& row = NextRow();
    // Every cell is reset to Absent, so a reused row keeps no value from its earlier beacon.
    row.cells.assign(fieldCount_, Cell{});
    row.texts.clear();
    for (std::size_t i = 0; i < fieldCount_; ++i) {
        const definition::FieldValue v = parsed.Field(i);
        Cell& cell = row.cells[i];
        cell.kind = v.kind;
        cell.boolean = v.boolean;
        cell.integer = v.integer;
        cell.number = v.number;
        if (v.kind == Kind::Text || v.kind == Kind::Bytes) {
            // Text and bytes values are stored as offset and length into the row's shared texts
            // pool, narrowed to 32 bits.
            cell.textStart = static_cast<std::uint32_t>(row.texts.size());
            cell.textLength = static_cast<std::uint32_t>(v.text.size());
            row.texts.append(v.text);
        }
    }
    const auto frame = parsed.Frame();
    // The frame is copied, so the row never depends on the parser's buffer.
    row.frame.assign(frame.begin(), frame.end());
    row.rxText.assign(rxText);
    row.rxUnixMs = rxUnixMs;
    return true;
}

definition::FieldValue SatelliteTable::Value(std::size_t row, std::size_t field) const {
    const Row& r = rows_[row];
    const Cell& cell = r.cells[field];
    definition::FieldValue v;
    v.kind = cell.kind;
    v.boolean = cell.boolean;
    v.integer = cell.integer;
    v.number = cell.number;
    if (cell.kind == Kind::Text || cell.kind == Kind::Bytes) {
        // The view points into the row's texts, so it lasts only until that row is removed or
        // reused.
        v.text = std::string_view(r.texts).substr(cell.textStart, cell.textLength);
    }
    return v;
}

std::vector<double> SatelliteTable::Numbers(std::size_t field) const {
    std::vector<double> numbers;
    numbers.reserve(rows_.size());
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const definition::FieldValue v = Value(row, field);
        // Non-numeric and absent values become NaN, so the series stays aligned with the rows.
        numbers.push_back(v.IsNumeric() ? v.AsDouble() : std::numeric_limits<double>::quiet_NaN());
    }
    return numbers;
}

bool SatelliteTable::HasNumbers(std::size_t field) const {
    for (const Row& row : rows_) {
        const Kind kind = row.cells[field].kind;
        // Booleans count as numbers here; the scan stops at the first row that holds one.
        if (kind == Kind::Integer || kind == Kind::Float || kind == Kind::Boolean) {
            return true;
        }
    }
    return false;
}

}  // namespace orvanta::app
