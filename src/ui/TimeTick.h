// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvanta::ui {

// One labelled tick of the chart's time axis, in seconds since 1970 UTC.
struct TimeTick {
    double Seconds = 0;
    QString Label;

    friend bool operator==(const TimeTick&, const TimeTick&) = default;
};

}  // namespace orvanta::ui
