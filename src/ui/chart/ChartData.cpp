// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/ChartData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/UtcTime.h"

namespace orvanta::ui {

namespace {

// Drops beacons with non-finite keys, orders the rest by key, and inserts a NaN point wherever
// ChartGaps finds a pass break.
ChartLineData::LinePoints ByTime(const std::vector<double>& keys,
                                 const std::vector<double>& values) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (std::isfinite(keys[i])) {
            order.push_back(i);
        }
    }
    // Because the sort is stable, beacons with equal times keep their input order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<double> sorted(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        sorted[k] = keys[order[k]];
    }
    // Break indices are ascending and never 0, so sorted[k - 1] below always exists.
    const std::vector<std::size_t> breaks = ChartGaps::BreaksBefore(sorted);
    ChartLineData::LinePoints points;
    // Each break adds one extra NaN point to the points kept.
    points.Keys.reserve(static_cast<int>(order.size() + breaks.size()));
    points.Values.reserve(points.Keys.capacity());
    auto nextBreak = breaks.begin();
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (nextBreak != breaks.end() && *nextBreak == k) {
            // The NaN sits midway through the gap: times 0 and 600 get a NaN at 300, which leaves
            // the line open there.
            points.Keys.push_back((sorted[k - 1] + sorted[k]) / 2);
            points.Values.push_back(std::numeric_limits<double>::quiet_NaN());
            ++nextBreak;
        }
        points.Keys.push_back(sorted[k]);
        // Values are found through the original index, so values must have at least as many
        // entries as keys.
        points.Values.push_back(values[order[k]]);
    }
    return points;
}

}  // namespace

std::optional<double> ChartTimeBase::Reception(const BeaconRecord& record) {
    // The stored instant takes precedence; the text stamp is parsed only when that instant is
    // absent.
    std::optional<std::int64_t> ms = record.RxUnixMs;
    if (!ms) {
        ms = UtcTime::ParseStampMs(record.RxTimeText);
    }
    if (!ms) {
        return std::nullopt;
    }
    // Milliseconds become fractional seconds, so 1500 ms becomes 1.5 s.
    return static_cast<double>(*ms) / 1000;
}

double ChartTimeBase::Seconds(const BeaconRecord& record) {
    return Reception(record).value_or(OnBoard(record));
}

QString ChartTimeBase::AxisTitle(std::size_t received, std::size_t total) {
    // Tested first, so an empty chart (0 of 0) is titled with reception time.
    if (received == total) {
        return QStringLiteral("Reception time (UTC)");
    }
    if (received == 0) {
        return QStringLiteral("On-board time");
    }
    return QStringLiteral("Reception time (UTC), on-board time where none");
}

std::vector<std::size_t> ChartGaps::BreaksBefore(const std::vector<double>& sortedTimes,
                                                 double maxGap) {
    std::vector<std::size_t> breaks;
    for (std::size_t i = 1; i < sortedTimes.size(); ++i) {
        // The test is strict, so beacons exactly maxGap apart (300 s by default) stay on one line.
        if (sortedTimes[i] - sortedTimes[i - 1] > maxGap) {
            breaks.push_back(i);
        }
    }
    return breaks;
}

ChartLineData::LinePoints ChartLineData::Points(const std::vector<double>& keys,
                                                const std::vector<double>& values, bool timeAxis) {
    if (timeAxis) {
        return ByTime(keys, values);
    }
    // On the row axis the points are copied unchanged: NaN values stay where they are and no
    // breaks are added.
    return {QVector<double>(keys.begin(), keys.end()),
            QVector<double>(values.begin(), values.end())};
}

ChartLineData::LinePoints ChartLineData::Lone(const LinePoints& line) {
    // Indices outside the line count as not drawn, so the first and last points need only their
    // one real neighbour to be empty. For values {1, NaN, 3, 4}, only index 0 is lone.
    const auto drawn = [&](qsizetype i) {
        return i >= 0 && i < line.Values.size() && !std::isnan(line.Values[i]);
    };
    LinePoints lone;
    for (qsizetype i = 0; i < line.Values.size(); ++i) {
        if (drawn(i) && !drawn(i - 1) && !drawn(i + 1)) {
            lone.Keys.push_back(line.Keys[i]);
            lone.Values.push_back(line.Values[i]);
        }
    }
    return lone;
}

int ChartPick::Nearest(const std::vector<double>& keys, double key, double reach) {
    int best = -1;
    // A NaN distance fails both comparisons, so it is never picked.
    double bestDistance = reach;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const double distance = std::fabs(keys[i] - key);
        // Strictly nearer: of two beacons at one key the first is picked.
        if (distance < bestDistance || (best < 0 && distance == reach)) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

QString ChartTipText::Text() const {
    QString text =
        QStringLiteral("#%1\nRX Time %2\nOBC Time %3\n%4")
            .arg(QString::number(Record), RxTime.isEmpty() ? QStringLiteral("none") : RxTime,
                 ObcTime, ChartTipReading{Caption, Value, Unit}.Text());
    // Each overlay adds one line below the charted channel's reading.
    for (const ChartTipReading& overlay : Overlays) {
        text += QLatin1Char('\n') + overlay.Text();
    }
    return text;
}

}  // namespace orvanta::ui
