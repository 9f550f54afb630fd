// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace orvanta::ui {

// The parts of a reception time stamp ("YYYY-MM-DD HH:MM:SS...") the window shows.
namespace RxTimeParts {

// The record view: its first 19 characters (all of it if shorter).
inline std::string_view ViewText(std::string_view rxTime) {
    return rxTime.substr(0, 19);
}

// The chart's label: characters 12 to 19, the time of day; empty when
// the text is shorter than 12, shorter when it is shorter than 19.
inline std::string_view ChartLabel(std::string_view rxTime) {
    return rxTime.size() < 12 ? std::string_view{} : rxTime.substr(11, 8);
}

}  // namespace RxTimeParts

}  // namespace orvanta::ui
