// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta::ui {

// A stretch of the chart's horizontal axis, in its own units (rows or
// seconds).
struct KeyRange {
    double Low = 0;
    double High = 0;

    double Span() const { return High - Low; }
    bool Contains(double key) const { return key >= Low && key <= High; }
    friend bool operator==(const KeyRange&, const KeyRange&) = default;
};

}  // namespace orvanta::ui
