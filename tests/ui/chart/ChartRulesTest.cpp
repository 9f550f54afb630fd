// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "model/BeaconRecord.h"
#include "ui/chart/ChartAxes.h"
#include "ui/chart/ChartData.h"
#include "ui/chart/ChartOverlays.h"
#include "ui/chart/ChartPicture.h"
#include "ui/chart/ChartZoom.h"

namespace orvanta::ui {
namespace {

// Compares both ends within 1e-9, so results like 12.5 reached through floating-point scaling
// still match, and tags each failure with the case's name.
void ExpectRange(KeyRange got, KeyRange want, const char* what) {
    EXPECT_NEAR(got.Low, want.Low, 1e-9) << what;
    EXPECT_NEAR(got.High, want.High, 1e-9) << what;
}

// Each case zooms a view of the keys 0 to 100 by a factor around an anchor key, with 4 as the
// least span a view may narrow to.
TEST(ChartZoomTest, ZoomKeepsTheKeyUnderThePointer) {
    const KeyRange full{0, 100};
    struct Case {
        const char* what;
        KeyRange view;
        double factor, anchor;
        KeyRange want;
    };
    // Worked numbers: {0, 100} at 0.5 around 25 gives a span of 50, and 25 stays a quarter of the
    // way in, so 25 - 12.5 = 12.5 to 62.5. {0, 20} at 2 around 5 would reach -5 to 35; it slides
    // inwards to 0 to 40. {20, 40} at 0.5 around 0: the anchor sits one span before the view, so
    // the new span of 10 starts at 10.
    const Case cases[] = {
        {"in around the middle", {0, 100}, 0.5, 50, {25, 75}},
        {"in around a quarter", {0, 100}, 0.5, 25, {12.5, 62.5}},
        {"in at the left end", {0, 100}, 0.5, 0, {0, 50}},
        {"out stops at the full range", {40, 60}, 10, 50, {0, 100}},
        {"out near an end slides inwards", {0, 20}, 2, 5, {0, 40}},
        {"no narrower than the least span", {48, 52}, 0.1, 50, {48, 52}},
        {"a pointer outside the view still anchors", {20, 40}, 0.5, 0, {10, 20}},
    };
    for (const Case& c : cases) {
        // The case's name is passed through so a failing row says which rule broke.
        ExpectRange(ChartZoom::Zoom(c.view, c.factor, c.anchor, full, 4), c.want, c.what);
    }
    // Data narrower than the least span shows whole.
    ExpectRange(ChartZoom::Zoom({0, 2}, 0.5, 1, {0, 2}, 4), {0, 2}, "tiny data");
}

// A notch of 120 wheel units zooms in by 0.8. The factor is 0.8 raised to delta / 120, so -120
// gives 1 / 0.8 = 1.25, 240 gives 0.64, half a notch gives the square root, and no movement gives
// 1.
TEST(ChartZoomTest, WheelNotchesMultiply) {
    EXPECT_DOUBLE_EQ(ChartZoom::WheelFactor(120), 0.8);
    EXPECT_DOUBLE_EQ(ChartZoom::WheelFactor(-120), 1.25);
    EXPECT_DOUBLE_EQ(ChartZoom::WheelFactor(240), 0.64);
    EXPECT_NEAR(ChartZoom::WheelFactor(60), std::sqrt(0.8), 1e-12);  // fine-grained wheels
    EXPECT_DOUBLE_EQ(ChartZoom::WheelFactor(0), 1);
}

// Panning moves the view by delta keys but keeps its span, stopping at the data's ends: {10, 20}
// by -50 would reach -40; it stops at -0.5 to 9.5.
TEST(ChartZoomTest, PanStopsAtTheEnds) {
    const KeyRange full{-0.5, 99.5};
    const std::tuple<KeyRange, double, KeyRange> cases[] = {
        {{10, 20}, 5, {15, 25}},
        {{10, 20}, -50, {-0.5, 9.5}},
        {{80, 90}, 50, {89.5, 99.5}},
        {full, 10, full},
    };
    // A view already as wide as the data cannot move at all, as the last case shows.
    for (const auto& [view, delta, want] : cases) {
        ExpectRange(ChartZoom::Pan(view, delta, full), want, "pan");
    }
    // A NaN delta must leave the view untouched rather than spread NaN into both ends.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ExpectRange(ChartZoom::Pan({10, 20}, nan, full), {10, 20}, "NaN leaves the view");
}

// Select takes the two keys in either order and cuts them to the data. A stretch narrower than the
// least span of 4 is widened about its middle: 50 to 51 centres on 50.5 and becomes 48.5 to 52.5.
// 99 to 100 would reach 101.5, so it is pushed inwards to 96 to 100.
TEST(ChartZoomTest, SelectionInEitherOrderWithinTheData) {
    const KeyRange full{0, 100};
    ExpectRange(ChartZoom::Select(30, 10, full, 4), {10, 30}, "backwards");
    ExpectRange(ChartZoom::Select(-20, 10, full, 4), {0, 10}, "cut at the start");
    ExpectRange(ChartZoom::Select(50, 51, full, 4), {48.5, 52.5}, "widened to the least span");
    ExpectRange(ChartZoom::Select(99, 100, full, 4), {96, 100}, "widened inwards at the end");
}

// The data grows from 100 to 110 keys. A view that showed all keeps showing all. A view ending at
// the old end moves by the 10 new keys. Any other view stays where it is.
TEST(ChartZoomTest, NewDataMovesOnlyAViewOfTheNewest) {
    const KeyRange before{-0.5, 99.5};
    const KeyRange after{-0.5, 109.5};
    struct Case {
        const char* what;
        KeyRange view, want;
    };
    const Case cases[] = {
        {"showing all, shows all", before, after},
        {"on the newest, follows", {79.5, 99.5}, {89.5, 109.5}},
        {"elsewhere, stays", {20, 40}, {20, 40}},
    };
    for (const Case& c : cases) {
        ExpectRange(ChartZoom::Follow(c.view, before, after), c.want, c.what);
    }
    // Fewer beacons (a new open) cut a view that no longer fits.
    ExpectRange(ChartZoom::Follow({20, 40}, before, {-0.5, 29.5}), {9.5, 29.5}, "shrunk");
    // ShowsAll needs both ends to match the data's range, so a view starting at 0 rather than -0.5
    // does not count. ShowsEnd needs only the high end.
    EXPECT_TRUE(ChartZoom::ShowsAll(before, before));
    EXPECT_FALSE(ChartZoom::ShowsAll({0, 99.5}, before));
    EXPECT_TRUE(ChartZoom::ShowsEnd({50, 99.5}, before));
}

// Each case asks for the value axis range over the keys visible in the view, for a line or for
// bars.
TEST(ChartValueRangeTest, SpansTheVisibleValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> keys{0, 1, 2, 3, 4};
    struct Case {
        const char* what;
        std::vector<double> values;
        KeyRange visible;
        bool bars;
        double low, high;
    };
    // Line cases add 5% of the spread at each end. For example, values 20 and 30 spread 10, giving
    // 19.5 to 30.5. Bars reach to zero, and all-positive bars start at 0 exactly. A flat line of 5
    // still gets a range of 2.5 to 7.5. NaN and infinite values are skipped. When no key is
    // visible, the range falls back to -0.5 to 0.5.
    const Case cases[] = {
        {"line over all", {10, 20, 30, 40, 50}, {0, 4}, false, 8, 52},
        {"line over a stretch", {10, 20, 30, 40, 50}, {1, 2}, false, 19.5, 30.5},
        {"bars hold zero", {10, 20, 30, 40, 50}, {1, 2}, true, 0, 31.5},
        {"bars below zero", {-10, -20, 0, 0, 0}, {0, 1}, true, -21, 1},
        {"flat line", {5, 5, 5, 5, 5}, {0, 4}, false, 2.5, 7.5},
        {"gaps do not count", {nan, inf, 7, -inf, 9}, {0, 4}, false, 6.9, 9.1},
        {"nothing visible", {1, 2, 3, 4, 5}, {10, 20}, false, -0.5, 0.5},
    };
    for (const Case& c : cases) {
        const auto [low, high] = ChartValueRange::Of(keys, c.values, c.visible, c.bars);
        EXPECT_NEAR(low, c.low, 1e-9) << c.what;
        EXPECT_NEAR(high, c.high, 1e-9) << c.what;
    }
}

// Each case gives a span in seconds, the most ticks allowed, and the step expected.
TEST(ChartTimeTicksTest, RoundStepsThatFit) {
    // The expected step is the smallest of the round steps that puts fewer than maxTicks steps
    // across the span. 8 s in 8 ticks at 1 s would be 8 steps, not fewer, so the step is 2. 600 s
    // in 10 at 60 s would be 10, so 120 is chosen. Three years in 4 takes 364 days, about 3 steps.
    const std::tuple<double, int, double> cases[] = {
        {0, 8, 1},
        {7, 8, 1},
        {8, 8, 2},
        {60, 8, 10},
        {600, 8, 120},
        {600, 10, 120},
        {3000, 8, 600},
        {4 * 3600, 8, 3600},
        {86400, 8, 21600},
        {86400, 4, 43200},
        {7 * 86400, 8, 86400},
        {3 * 365 * 86400.0, 4, 364 * 86400},
    };
    for (const auto& [span, maxTicks, step] : cases) {
        EXPECT_DOUBLE_EQ(ChartTimeTicks::Step(span, maxTicks), step) << span << " in " << maxTicks;
    }
}

// Ticks fall on multiples of the step within the range. The first tick and any tick at midnight
// carry the date on a second line. Day steps show only the date.
TEST(ChartTimeTicksTest, TicksOnRoundTimesWithTheDateWhereADayBegins) {
    const double day = 1527552000;  // 2018-05-29 00:00:00 UTC
    using Ticks = std::vector<TimeTick>;
    struct Case {
        const char* what;
        KeyRange range;
        int maxTicks;
        Ticks want;
    };
    const Case cases[] = {
        {"seconds",
         {day + 40290.5, day + 40320},
         4,
         {{day + 40300, "11:11:40\n2018-05-29"},
          {day + 40310, "11:11:50"},
          {day + 40320, "11:12:00"}}},
        {"minutes over midnight",
         {day - 1300, day + 700},
         5,
         {{day - 1200, "23:40\n2018-05-28"},
          {day - 600, "23:50"},
          {day, "00:00\n2018-05-29"},
          {day + 600, "00:10"}}},
        {"days",
         {day - 1, day + 2 * 86400},
         4,
         {{day, "2018-05-29"}, {day + 86400, "2018-05-30"}, {day + 2 * 86400, "2018-05-31"}}},
        {"backwards range", {day, day - 10}, 4, {}},
    };
    // A range whose low end lies above its high end yields no ticks.
    for (const Case& c : cases) {
        EXPECT_EQ(ChartTimeTicks::Ticks(c.range, c.maxTicks), c.want) << c.what;
    }
}

// A line breaks before a time more than 300 s after the one before. In {0, 300.5, 310, 5000} the
// jumps of 300.5 and 4690 break before indices 1 and 3. A jump of exactly 300 joins, and equal
// stamps join.
TEST(ChartGapsTest, LineBreaksBetweenPasses) {
    const std::tuple<std::vector<double>, std::vector<std::size_t>> cases[] = {
        {{}, {}},
        {{100}, {}},
        {{0, 10, 20, 30}, {}},
        {{0, 300, 600}, {}},  // five minutes exactly still joins
        {{0, 300.5, 310, 5000}, {1, 3}},
        {{0, 0, 0}, {}},  // beacons at one time stamp
    };
    for (const auto& [times, breaks] : cases) {
        EXPECT_EQ(ChartGaps::BreaksBefore(times), breaks);
    }
}

// Without times, the keys are the row indices in order, and a NaN value stays as a gap in the
// line.
TEST(ChartLineDataTest, PointsRunInTimeAndBreakBetweenPasses) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Here the third argument, false, gives row keys, as the keys 0, 1 and 2 show.
    const ChartLineData::LinePoints row = ChartLineData::Points({0, 1, 2}, {5, nan, 7}, false);
    EXPECT_EQ(row.Keys, (QVector<double>{0, 1, 2}));
    EXPECT_TRUE(std::isnan(row.Values[1]));
    // Out of order, one without a time, and a pass of its own.
    const ChartLineData::LinePoints timed =
        ChartLineData::Points({20, 10, nan, 1000}, {2, 1, 9, 3}, true);
    // With times, points are sorted by time and the beacon without a time is left out. Between 20
    // and 1000, a jump beyond 300 s, a break point is put halfway, at 510, with a NaN value.
    EXPECT_EQ(timed.Keys, (QVector<double>{10, 20, 510, 1000}));
    ASSERT_EQ(timed.Values.size(), 4);
    EXPECT_EQ(timed.Values[0], 1);
    EXPECT_EQ(timed.Values[1], 2);
    EXPECT_TRUE(std::isnan(timed.Values[2]));
    EXPECT_EQ(timed.Values[3], 3);
}

// A point is lone when neither neighbour has a value to draw a line to. Such points have to be
// drawn as marks, or they would not show at all.
TEST(ChartLineDataTest, LonePointsAreThoseWithoutANeighbourToJoin) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    using Values = QVector<double>;
    const std::pair<Values, Values> cases[] = {
        {{}, {}},
        {{4}, {4}},  // a single beacon
        {{4, 5}, {}},
        {{4, nan, 5}, {4, 5}},
        {{nan, 4, 5, nan, 6, nan}, {6}},
        {{4, 5, nan, nan, 6}, {6}},
        {{nan, nan}, {}},
    };
    // Keys are 10 times the index, so each lone point's key can be traced back to its row.
    for (const auto& [values, lone] : cases) {
        Values keys(values.size());
        for (int i = 0; i < keys.size(); ++i) {
            keys[i] = 10 * i;
        }
        const ChartLineData::LinePoints got = ChartLineData::Lone({keys, values});
        EXPECT_EQ(got.Values, lone) << values.size();
        // Checks each lone point against its row: its value must be the input value at index key /
        // 10.
        for (int i = 0; i < got.Keys.size(); ++i) {
            EXPECT_EQ(values[static_cast<int>(got.Keys[i] / 10)], got.Values[i]);
        }
    }
}

// Columns take the width of their widest entry, with 10 between columns. One column is the least,
// even when nothing fits.
TEST(ChartLegendColumnsTest, AsManyColumnsAsFitTheWidth) {
    struct Case {
        std::vector<int> widths;
        int available;
        int columns;
    };
    // With widths {50, 80, 50, 50}, three columns are 50, 80 and 50 wide, because the fourth entry
    // falls under the first. That needs 180 + 20 = 200, so 199 allows only two.
    const Case cases[] = {
        {{}, 100, 1},
        {{50}, 10, 1},               // too wide alone still takes a row
        {{50, 50, 50, 50}, 230, 4},  // 4 * 50 + 3 * 10
        {{50, 50, 50, 50}, 229, 3},  // 3 * 50 + 2 * 10 fits
        {{50, 80, 50, 50}, 169, 2},  // columns of 50 and 80
        {{50, 80, 50, 50}, 199, 2},  // three columns would be 50 + 80 + 50 + 20
        {{50, 80, 50, 50}, 200, 3},
        {{200, 10, 10}, 150, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChartLegendColumns::Fitting(c.widths, 10, c.available), c.columns)
            << c.widths.size() << " entries in " << c.available;
    }
}

// Reception time in milliseconds becomes seconds: 1527592290500 gives 1527592290.5. It is
// preferred over the on-board count whenever both are set.
TEST(ChartTimeBaseTest, ReceptionTimeElseOnBoardTime) {
    BeaconRecord received;
    received.RxUnixMs = 1527592290500;
    received.ObcSeconds = 5;
    EXPECT_DOUBLE_EQ(ChartTimeBase::Seconds(received), 1527592290.5);
    BeaconRecord unstamped;
    unstamped.ObcSeconds = 581040000;  // 2018-05-31 12:00:00
    // The expected seconds are the on-board count plus 946728000.
    EXPECT_DOUBLE_EQ(ChartTimeBase::Seconds(unstamped), 1527768000);
    BeaconRecord logged;  // a KISS log's stamp text, with more after the seconds
    logged.RxTimeText = "2018-05-29 11:04:50 CRC ok";
    EXPECT_DOUBLE_EQ(ChartTimeBase::Seconds(logged), 1527591890);
    // Text that does not begin with a date and time yields no reception time.
    logged.RxTimeText = "201 bytes";
    EXPECT_FALSE(ChartTimeBase::Reception(logged).has_value());
    // AxisTitle's first argument is how many beacons have a reception time, the second is how many
    // there are: all or none of none titles reception time; none of three titles on-board time;
    // some of three gives the mixed title.
    EXPECT_EQ(ChartTimeBase::AxisTitle(3, 3), QStringLiteral("Reception time (UTC)"));
    EXPECT_EQ(ChartTimeBase::AxisTitle(0, 0), QStringLiteral("Reception time (UTC)"));
    EXPECT_EQ(ChartTimeBase::AxisTitle(0, 3), QStringLiteral("On-board time"));
    EXPECT_EQ(ChartTimeBase::AxisTitle(1, 3),
              QStringLiteral("Reception time (UTC), on-board time where none"));
}

// Units get axis numbers in order of first appearance, and repeats reuse theirs. The empty unit is
// a unit like any other, so blank channels share one axis.
TEST(ChartUnitAxesTest, OneAxisPerUnit) {
    using Units = std::vector<QString>;
    const std::pair<Units, std::vector<int>> cases[] = {
        {{"V"}, {0}},
        {{"V", "V", "V"}, {0, 0, 0}},
        {{"V", "mA", "C"}, {0, 1, 2}},
        {{"V", "mA", "V", "mA"}, {0, 1, 0, 1}},
        {{"", "V", ""}, {0, 1, 0}},  // channels without a unit share one too
        {{"C", ""}, {0, 1}},
    };
    for (const auto& [units, axes] : cases) {
        EXPECT_EQ(ChartUnitAxes::Assign(units), axes);
    }
}

// The key axis is titled by beacon unless the time axis is on, when it takes the given time title.
// The value axis shows the unit, or the channel's name when the unit is empty.
TEST(ChartAxisTitlesTest, APictureTitlesBothAxes) {
    struct Case {
        ChartSeries charted;
        bool timeAxis;
        const char* key;
        const char* value;
    };
    const QString timeTitle = QStringLiteral("On-board time");
    const Case cases[] = {
        {{"Radio Temp", "C", {}}, false, "Beacon (reception time)", "C"},
        {{"Radio Temp", "C", {}}, true, "On-board time", "C"},
        {{"abs SD log block", "", {}}, false, "Beacon (reception time)", "abs SD log block"},
    };
    for (const Case& c : cases) {
        const ChartAxisTitles::Titles titles =
            ChartAxisTitles::For(c.charted, c.timeAxis, timeTitle);
        EXPECT_EQ(titles.Key.toStdString(), c.key);
        EXPECT_EQ(titles.Value.toStdString(), c.value);
    }
}

// Forty rows or fewer label every row, which the 0 returned here stands for. Above that, the
// labels thin out by the counts listed.
TEST(ChartAxisSpacingTest, EveryKthRowAboveForty) {
    const std::pair<int, int> cases[] = {{0, 0},   {1, 0},   {40, 0},  {41, 1},  {60, 2},
                                         {100, 2}, {140, 4}, {180, 4}, {220, 6}, {1000, 25}};
    for (const auto& [rows, k] : cases) {
        EXPECT_EQ(ChartAxisSpacing::RowsPerLabel(rows), k) << rows;
    }
    EXPECT_EQ(ChartAxisSpacing::AutomaticRowsPerLabel(40, 60, 620), 4);
    EXPECT_EQ(ChartAxisSpacing::AutomaticRowsPerLabel(5, 60, 620), 1);
    EXPECT_EQ(ChartAxisSpacing::AutomaticRowsPerLabel(0, 60, 620), 1);
}

// A non-empty reception time is the label as it stands. Otherwise the label is the 1-based beacon
// number, so row 41 is "42".
TEST(ChartRowLabelsTest, TheTimeOfDayOrElseTheBeaconsNumber) {
    struct Case {
        const char* receivedAt;
        int row;
        const char* label;
    };
    const Case cases[] = {
        {"11:04:50", 0, "11:04:50"}, {"", 0, "1"}, {"", 41, "42"}, {"23:59:59", 999, "23:59:59"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ChartRowLabels::Label(QString::fromLatin1(c.receivedAt), c.row),
                  QString::fromLatin1(c.label))
            << c.row;
    }
}

// Nearest returns the row of the key closest to `key` within `reach`, or -1 when none is in reach.
TEST(ChartPickTest, NearestKeyWithinReach) {
    struct Case {
        std::vector<double> keys;
        double key, reach;
        int row;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Ties go to the earlier row: 1.5 is 0.5 from both 1 and 2 and picks row 1. 2.51 is 0.51 from
    // 2, just out of reach. Keys need not be sorted: 45 picks 40 at row 1, at distance 5. NaN keys
    // are never picked.
    const Case cases[] = {
        {{}, 0, 0.5, -1},
        {{0, 1, 2}, 1.2, 0.5, 1},
        {{0, 1, 2}, 1.5, 0.5, 1},  // half way: the earlier row
        {{0, 1, 2}, 2.5, 0.5, 2},
        {{0, 1, 2}, 2.51, 0.5, -1},
        {{0, 1, 2}, -0.7, 0.5, -1},
        {{100, 40, 70}, 45, 20, 1},  // times of several logs need not run forwards
        {{10, 10, 20}, 10, 1, 0},    // two beacons at one time: the first
        {{nan, 5}, 0, 10, 1},
        {{nan}, 0, 10, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChartPick::Nearest(c.keys, c.key, c.reach), c.row) << c.key;
    }
}

// The tip is the 1-based number, RX and OBC lines, then "name: value unit".
TEST(ChartTipTextTest, UnitAndMissingReceptionTime) {
    ChartTipText tip{7,
                     QStringLiteral("2018-05-29 11:04:50"),
                     QStringLiteral("6/5/18 11:04:23 AM"),
                     QStringLiteral("CDH 5V"),
                     QStringLiteral("5.01"),
                     QStringLiteral("V"),
                     {}};
    EXPECT_EQ(tip.Text().toStdString(),
              "#7\nRX Time 2018-05-29 11:04:50\nOBC Time 6/5/18 11:04:23 AM\nCDH 5V: 5.01 V");
    // An empty reception time prints as "none", and an empty unit drops the trailing space with
    // it.
    tip.RxTime.clear();
    tip.Unit.clear();
    EXPECT_EQ(tip.Text().toStdString(),
              "#7\nRX Time none\nOBC Time 6/5/18 11:04:23 AM\nCDH 5V: 5.01");
    // Channels drawn over it follow, a line each, with or without a unit.
    tip.Overlays = {{QStringLiteral("abs SD log block"), QStringLiteral("12"), {}},
                    {QStringLiteral("EPS 5V Volt"), QStringLiteral("4.98"), QStringLiteral("V")}};
    EXPECT_EQ(tip.Text().toStdString(),
              "#7\nRX Time none\nOBC Time 6/5/18 11:04:23 AM\nCDH 5V: 5.01\n"
              "abs SD log block: 12\nEPS 5V Volt: 4.98 V");
}

}  // namespace
}  // namespace orvanta::ui
