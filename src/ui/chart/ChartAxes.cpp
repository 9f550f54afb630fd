// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/ChartAxes.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace orvanta::ui {

namespace {

constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 86400;
// Must stay in ascending order, because Step returns the first entry that leaves fewer than
// maxTicks ticks, and that is the smallest such step only in ascending order.
constexpr std::array<double, 23> kSteps = {
    1,        2,           5,           10,           15,           30,
    kMinute,  2 * kMinute, 5 * kMinute, 10 * kMinute, 15 * kMinute, 30 * kMinute,
    kHour,    2 * kHour,   3 * kHour,   6 * kHour,    12 * kHour,   kDay,
    2 * kDay, 7 * kDay,    14 * kDay,   28 * kDay,    91 * kDay};

// Rounds to the nearest millisecond before building the UTC date-time, so a fractional second such
// as 1.2345 s becomes 1235 ms.
QDateTime Utc(double seconds) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(seconds * 1000)),
                                          QTimeZone::utc());
}

QString Label(double seconds, double step, bool withDate) {
    const QDateTime t = Utc(seconds);
    // With steps of a day or more, the time of day is always midnight and carries nothing, so only
    // the date is shown.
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

double ChartTimeTicks::Step(double span, int maxTicks) {
    // Written as a negated comparison so that zero, negative and NaN spans all fall back to the
    // one-second step.
    if (!(span > 0)) {
        return kSteps.front();
    }
    const int ticks = std::max(maxTicks, 1);
    for (double step : kSteps) {
        // Example: a span of 3600 s with maxTicks 10 rejects 300 s (12 ticks) and returns 600 s (6
        // ticks).
        if (span / step < ticks) {
            return step;
        }
    }
    // Beyond a quarter of a year: whole multiples of it.
    return std::ceil(span / ticks / kSteps.back()) * kSteps.back();
}

std::vector<TimeTick> ChartTimeTicks::Ticks(KeyRange range, int maxTicks) {
    std::vector<TimeTick> ticks;
    // A reversed range or a non-finite end gives no ticks; a range with Low equal to High still
    // gets one tick if Low lies on a multiple of the step.
    if (!std::isfinite(range.Low) || !std::isfinite(range.High) || range.High < range.Low) {
        return ticks;
    }
    const double step = Step(range.Span(), maxTicks);
    // Starts as a null date, so the first tick always carries its date.
    QDate previous;
    // Starting at the first multiple of the step at or above Low keeps ticks on round clock times:
    // Low 100 with a step of 60 gives ticks at 120, 180, and so on.
    for (double t = std::ceil(range.Low / step) * step; t <= range.High; t += step) {
        const QDate date = Utc(t).date();
        ticks.push_back({t, Label(t, step, date != previous)});
        previous = date;
    }
    return ticks;
}

int ChartAxisSpacing::RowsPerLabel(int rows) {
    if (rows <= ManualAbove) {
        return 0;
    }
    // For example, 60 rows gives 1.5, which rounds to 2.
    return static_cast<int>(std::nearbyint(static_cast<double>(rows) / ManualAbove));
}

int ChartAxisSpacing::AutomaticRowsPerLabel(int rows, double labelWidth, double axisLength) {
    if (rows <= 0 || axisLength <= 0) {
        return 1;
    }
    // Example: 100 rows on a 500-pixel axis gives 5 pixels per row, so a 12-pixel label needs
    // ceil(2.4) = 3 rows per label.
    const double rowWidth = axisLength / rows;
    const int step = static_cast<int>(std::ceil(labelWidth / rowWidth));
    // A zero-width label would give 0, so the step is kept at one row or more.
    return step < 1 ? 1 : step;
}

std::pair<double, double> ChartValueRange::Of(const std::vector<double>& keys,
                                              const std::vector<double>& values, KeyRange visible,
                                              bool bars) {
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    // Entries beyond the shorter vector's length are ignored.
    const std::size_t n = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (std::isfinite(values[i]) && visible.Contains(keys[i])) {
            low = std::min(low, values[i]);
            high = std::max(high, values[i]);
        }
    }
    // When no value was counted, low is still +inf and high −inf, so the comparison fails and the
    // range collapses to zero.
    if (!(low <= high)) {
        low = high = 0;
    }
    if (bars) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    const double span = high - low;
    // With values 2 to 12, the pad is 0.5 and the range is 1.5 to 12.5. A single value of 4 has no
    // span, so the pad is 2 and the range is 2 to 6. For all-positive bars, no pad goes below
    // zero.
    const double pad = span > 0 ? span * 0.05 : std::max(std::fabs(high), 1.0) * 0.5;
    return {low - (low < 0 || !bars ? pad : 0), high + pad};
}

std::vector<int> ChartUnitAxes::Assign(const std::vector<QString>& units) {
    std::vector<QString> seen;
    std::vector<int> axes;
    axes.reserve(units.size());
    for (const QString& unit : units) {
        // A linear search, so each unit's index is its position in first-appearance order:
        // {"V","A","V",""} gives {0,1,0,2}.
        auto at = std::find(seen.begin(), seen.end(), unit);
        if (at == seen.end()) {
            seen.push_back(unit);
            at = seen.end() - 1;
        }
        axes.push_back(static_cast<int>(at - seen.begin()));
    }
    return axes;
}

QString ChartRowLabels::Label(const QString& receivedAt, int row) {
    // row is zero-based, so the first row gets the label "1".
    return receivedAt.isEmpty() ? QString::number(row + 1) : receivedAt;
}

}  // namespace orvanta::ui
