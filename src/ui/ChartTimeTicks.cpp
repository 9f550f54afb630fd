// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartTimeTicks.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cmath>

namespace orvanta::ui {

namespace {

constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 86400;
// The steps must stay ascending: Step returns the first one that fits, which is then the smallest.
constexpr std::array<double, 23> kSteps = {
    1,        2,           5,           10,           15,           30,
    kMinute,  2 * kMinute, 5 * kMinute, 10 * kMinute, 15 * kMinute, 30 * kMinute,
    kHour,    2 * kHour,   3 * kHour,   6 * kHour,    12 * kHour,   kDay,
    2 * kDay, 7 * kDay,    14 * kDay,   28 * kDay,    91 * kDay};

// Seconds are rounded to the nearest millisecond before becoming a UTC date-time.
QDateTime Utc(double seconds) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(seconds * 1000)),
                                          QTimeZone::utc());
}

// Steps of a day or more show the date alone; steps under a minute add seconds to the time of day;
// `withDate` puts the date on a second line.
QString Label(double seconds, double step, bool withDate) {
    const QDateTime t = Utc(seconds);
    if (step >= kDay) {
        return t.toString(QStringLiteral("yyyy-MM-dd"));
    }
    QString label =
        t.toString(step < kMinute ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    if (withDate) {
        label += QLatin1Char('\n') + t.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return label;
}

}  // namespace

// A zero, negative or NaN span gives 1 s, and `maxTicks` below 1 counts as 1. For example, a span
// of 3600 s with 10 ticks skips 5 min (12 ticks) and returns 10 min (6 ticks).
double ChartTimeTicks::Step(double span, int maxTicks) {
    if (!(span > 0)) {
        return kSteps.front();
    }
    const int ticks = std::max(maxTicks, 1);
    for (double step : kSteps) {
        if (span / step < ticks) {
            return step;
        }
    }
    // Beyond a quarter of a year: whole multiples of it.
    return std::ceil(span / ticks / kSteps.back()) * kSteps.back();
}

std::vector<TimeTick> ChartTimeTicks::Ticks(KeyRange range, int maxTicks) {
    std::vector<TimeTick> ticks;
    // A NaN or infinite end, or a reversed range, gives no ticks.
    if (!std::isfinite(range.Low) || !std::isfinite(range.High) || range.High < range.Low) {
        return ticks;
    }
    const double step = Step(range.Span(), maxTicks);
    QDate previous;
    // The first tick is the first multiple of the step at or above Low; `previous` starts as a
    // null date, so the first tick always carries its date.
    for (double t = std::ceil(range.Low / step) * step; t <= range.High; t += step) {
        const QDate date = Utc(t).date();
        ticks.push_back({t, Label(t, step, date != previous)});
        previous = date;
    }
    return ticks;
}

}  // namespace orvanta::ui
