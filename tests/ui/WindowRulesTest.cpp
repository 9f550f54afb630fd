// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "ui/BottomRowFit.h"
#include "ui/GridNavigation.h"
#include "ui/LimitColors.h"
#include "ui/LocaleTexts.h"
#include "ui/MiddleElision.h"
#include "ui/NavigatorTextFit.h"
#include "ui/RxTimeParts.h"
#include "ui/ScreenFit.h"
#include "ui/Twips.h"
#include "ui/ValueElision.h"

namespace orvanta::ui {
namespace {

TEST(TwipsTest, FifteenTwipsAPixelAt96Dpi) {
    // Each case is twips, dpi and expected pixels, with pixels = twips × dpi / 1440 rounded to
    // nearest: 255 at 144 dpi is 25.5 and gives 26, and 7 and 8 twips at 96 dpi (0.47 and 0.53)
    // give 0 and 1.
    const std::tuple<int, double, int> cases[] = {{15, 96, 1},   {10275, 96, 685}, {11355, 96, 757},
                                                  {240, 96, 16}, {1440, 120, 120}, {255, 144, 26},
                                                  {7, 96, 0},    {8, 96, 1}};
    for (const auto& [twips, dpi, pixels] : cases) {
        EXPECT_EQ(Twips::ToPixels(twips, dpi), pixels) << twips << " at " << dpi;
    }
}

// Selected or not, a box out of bounds must differ from one within, and the
// selected box must stay light yellow so the charted channel shows.
TEST(LimitColorsTest, ValueBoxBySelectionAndState) {
    // The one background every selected box takes, in or out of bounds.
    const QColor yellow(255, 255, 192);
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    struct Case {
        LimitState state;
        bool selected;
        QColor background;
        std::optional<QColor> text;
    };
    // Unselected out-of-bounds boxes get an amber or red background with black text; selected ones
    // stay yellow and show the state by a dark amber or dark red text instead; in-bounds boxes set
    // no text colour at all.
    const Case cases[] = {
        {LimitState::InBounds, false, white, std::nullopt},
        {LimitState::InBounds, true, yellow, std::nullopt},
        {LimitState::AmberLow, false, QColor(255, 196, 64), black},
        {LimitState::AmberHigh, false, QColor(255, 196, 64), black},
        {LimitState::RedLow, false, QColor(255, 112, 112), black},
        {LimitState::RedHigh, false, QColor(255, 112, 112), black},
        {LimitState::AmberLow, true, yellow, QColor(150, 80, 0)},
        {LimitState::AmberHigh, true, yellow, QColor(150, 80, 0)},
        {LimitState::RedLow, true, yellow, QColor(190, 0, 0)},
        {LimitState::RedHigh, true, yellow, QColor(190, 0, 0)},
    };
    for (const Case& c : cases) {
        const LimitColors::Box box = LimitColors::ValueBox(c.state, c.selected);
        const auto name = std::string(LimitStateName(c.state)) + (c.selected ? " selected" : "");
        EXPECT_EQ(box.Background, c.background) << name;
        EXPECT_EQ(box.Text, c.text) << name;
    }
    // Limit lines depend only on amber versus red, not on whether the bound is low or high.
    EXPECT_EQ(LimitColors::Line(LimitState::RedLow), LimitColors::Line(LimitState::RedHigh));
    EXPECT_EQ(LimitColors::Line(LimitState::AmberLow), LimitColors::Line(LimitState::AmberHigh));
    EXPECT_NE(LimitColors::Line(LimitState::RedLow), LimitColors::Line(LimitState::AmberLow));
}

TEST(RxTimePartsTest, ViewTextAndChartLabel) {
    struct Case {
        std::string_view rx, view, label;
    };
    // The view text keeps at most the date and time up to the seconds, dropping fractions and
    // zone; the chart label is the time after the date, empty when only a date or nothing is
    // given.
    const Case cases[] = {
        {"2018-05-29 11:04:50", "2018-05-29 11:04:50", "11:04:50"},
        {"2018-05-29 11:04:50.123 UTC", "2018-05-29 11:04:50", "11:04:50"},
        {"2018-05-29 11:0", "2018-05-29 11:0", "11:0"},
        {"2018-05-29", "2018-05-29", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RxTimeParts::ViewText(c.rx), c.view);
        EXPECT_EQ(RxTimeParts::ChartLabel(c.rx), c.label);
    }
}

TEST(LocaleTextsTest, OnBoardTimeInTheLocaleFormWithoutZone) {
    const LocaleTexts us(QLocale(QLocale::English, QLocale::UnitedStates));
    // A time of exactly midnight is shown as the date alone.
    EXPECT_EQ(us.DateTimeText({2000, 1, 2, 0, 0, 0}).toStdString(), "1/2/00");
    EXPECT_EQ(us.DateTimeText({2018, 6, 5, 11, 4, 23}).toStdString(), "6/5/18 11:04:23 AM");
    const LocaleTexts de(QLocale(QLocale::German, QLocale::Germany));
    // The German form uses day.month and a 24-hour clock, while the US form uses month/day with
    // AM/PM.
    EXPECT_EQ(de.DateTimeText({2018, 6, 5, 23, 4, 23}).toStdString(), "05.06.18 23:04:23");
    EXPECT_EQ(de.DecimalSeparator(), ",");
    // Bytes are read as code page 1252, where 0x80 is the euro sign and 0xE9 is é.
    EXPECT_EQ(LocaleTexts::FromWindows1252("\x80 \xE9").toStdString(), "\u20AC \u00E9");
}

TEST(GridNavigationTest, ColumnOrderLeavesOutTheHiddenChannel) {
    // 76 channels, 0 to 75, less the hidden channel 58, leave 75 in the order.
    const std::vector<std::size_t> order = GridNavigation::ColumnOrder();
    ASSERT_EQ(order.size(), 75u);
    EXPECT_EQ(std::ranges::count(order, 58u), 0);
    // Column 1 from the top, then column 2 from the top.
    EXPECT_EQ((std::vector<std::size_t>(order.begin(), order.begin() + 4)),
              (std::vector<std::size_t>{0, 3, 6, 9}));
    // Column 1 holds the first 25 entries and ends at channel 48; column 2 begins at channel 1.
    EXPECT_EQ(order[24], 48u);
    EXPECT_EQ(order[25], 1u);
    EXPECT_EQ(order.back(), 75u);
}

TEST(GridNavigationTest, ArrowsMoveToTheNeighbour) {
    using S = GridNavigation::Step;
    struct Case {
        std::size_t from;
        S step;
        std::optional<std::size_t> to;
    };
    // Down from the foot of column 1 (48) wraps to the head of column 2 (1), and back up again; 57
    // and 59 step over the hidden 58; edges, the hidden channel and the out-of-range 76 give no
    // neighbour.
    const Case cases[] = {
        {3, S::Down, 6},
        {3, S::Up, 0},
        {0, S::Up, std::nullopt},
        {3, S::Right, 4},
        {4, S::Right, 5},
        {5, S::Right, std::nullopt},
        {3, S::Left, std::nullopt},
        {48, S::Down, 1},
        {1, S::Up, 48},
        {57, S::Down, 59},
        {59, S::Up, 57},
        {75, S::Down, std::nullopt},
        {57, S::Right, 71},
        {59, S::Left, 45},
        {58, S::Down, std::nullopt},
        {76, S::Up, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridNavigation::Next(c.from, c.step), c.to)
            << c.from << " step " << static_cast<int>(c.step);
    }
}

TEST(ScreenFitTest, CentredWhenHeldCutToTheFreeAreaOtherwise) {
    struct Case {
        const char* screen;
        QSize designed;
        QMargins frame;
        QRect available, placed;
    };
    // Left, title bar, right, bottom: the outer window is 8 wider and 34 taller than the client
    // area.
    const QMargins frame(4, 30, 4, 4);
    // Centring works on the framed size and rounds down: (1920 − 693) / 2 = 613 plus the left
    // frame 4 gives x 617, and (1200 − 813) / 2 = 193 plus the title bar 30 gives y 223; where the
    // area is too small, the cut side takes the whole free area less the frame, as 740 − 34 = 706.
    const Case cases[] = {
        {"holds it", {685, 779}, frame, {0, 0, 1920, 1200}, {617, 223, 685, 779}},
        {"exactly", {685, 779}, frame, {0, 0, 693, 813}, {4, 30, 685, 779}},
        {"work area below a panel", {685, 779}, frame, {0, 40, 1920, 1160}, {617, 243, 685, 779}},
        {"1366x768 minus a panel", {685, 779}, frame, {0, 0, 1366, 740}, {340, 30, 685, 706}},
        {"1920x1080 at 144 dpi", {1028, 1158}, frame, {0, 0, 1920, 1080}, {446, 30, 1028, 1046}},
        {"scale factor 2", {685, 779}, frame, {0, 0, 960, 540}, {137, 30, 685, 506}},
        {"narrow and low", {685, 779}, frame, {100, 50, 600, 500}, {104, 80, 592, 466}},
        {"second screen", {685, 779}, QMargins(), {1920, 0, 1366, 768}, {2260, 0, 685, 768}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenFit::Place(c.designed, c.frame, c.available), c.placed) << c.screen;
    }
}

// The form scrolls above the bottom row: a window cut in height takes the
// upright scroll bar's width where the screen has it, so that it need not
// scroll sideways too; cut in width, it takes the sideways bar's height.
TEST(ScreenFitTest, ScrollBarsBesideTheFormNotOverIt) {
    struct Case {
        const char* screen;
        QSize designed;
        QRect available, placed;
        QSize largest;
    };
    const QMargins frame(4, 30, 4, 4);
    const int bar = 15;
    // When the height is cut, the width takes the 15-pixel bar (685 becomes 700, centred at (1366
    // − 708) / 2 + 4 = 333), and when the width is cut, the height takes it; the bar is left out
    // where adding it would overflow the room, but Largest still counts it, as 700 × 794.
    const Case cases[] = {
        {"holds it", {685, 779}, {0, 0, 1920, 1200}, {617, 223, 685, 779}, {685, 779}},
        {"1366x768 minus a panel", {685, 779}, {0, 0, 1366, 740}, {333, 30, 700, 706}, {700, 779}},
        {"1366x768 at 144 dpi",
         {1028, 1168},
         {0, 0, 1366, 768},
         {161, 30, 1043, 734},
         {1043, 1168}},
        {"scale factor 2", {685, 779}, {0, 0, 960, 540}, {130, 30, 700, 506}, {700, 779}},
        {"no room for the bar", {685, 779}, {0, 0, 693, 700}, {4, 30, 685, 666}, {700, 794}},
        {"only the width cut", {685, 500}, {0, 0, 600, 1000}, {4, 255, 592, 515}, {685, 515}},
        {"the bar's height cuts it", {685, 500}, {0, 0, 600, 534}, {4, 30, 592, 500}, {700, 515}},
    };
    for (const Case& c : cases) {
        const ScreenFit::Scrolled fit =
            ScreenFit::PlaceScrolling(c.designed, bar, frame, c.available);
        EXPECT_EQ(fit.Inner, c.placed) << c.screen;
        EXPECT_EQ(fit.Largest, c.largest) << c.screen;
        // Whatever the fit, the placed client area with its frame must lie inside the free area.
        EXPECT_TRUE(c.available.contains(fit.Inner.marginsAdded(frame))) << c.screen;
    }
}

// Designed at 96 dpi: "S" 8..40, status line 48..504, navigator text
// 520..584, navigator 592..680, in a row 685 wide.
TEST(BottomRowFitTest, TheStatusLineGivesUpTheWidthMissing) {
    // Designed status line x 48 width 457, navigator text x 520, navigator x 592, in a row 685
    // wide.
    const BottomRowFit::Places designed{{48, 0, 457, 19}, {520, 0, 65, 19}, {592, 0, 89, 25}};
    struct Case {
        int width;
        int statusWidth, shift;
    };
    // The shortfall comes out of the status line and moves the text and navigator left by the same
    // amount: at 500 the shortfall is 185, so the status line is 272 wide; from 228 down, the
    // status line is 0 and the shift stops at −457.
    const Case cases[] = {
        {685, 457, 0},    {700, 457, 0},  {684, 456, -1},
        {500, 272, -185}, {228, 0, -457}, {100, 0, -457},
    };
    for (const Case& c : cases) {
        const BottomRowFit::Places places = BottomRowFit::Place(designed, 685, c.width);
        EXPECT_EQ(places.Status, QRect(48, 0, c.statusWidth, 19)) << c.width;
        EXPECT_EQ(places.Text, designed.Text.translated(c.shift, 0)) << c.width;
        EXPECT_EQ(places.Navigator, designed.Navigator.translated(c.shift, 0)) << c.width;
    }
    // The narrowest row is 685 − 457, where the status line has nothing left to give.
    EXPECT_EQ(BottomRowFit::Narrowest(designed, 685), 228);
}

TEST(NavigatorTextFitTest, GrowsLeftIntoTheGapThenShortensTheStatusLine) {
    struct Case {
        const char* what;
        int needed;
        QRect status, text;
    };
    // Designed at 96 dpi: status line 48..504, navigator text 520..584.
    const QRect status(48, 728, 457, 19);
    const QRect text(520, 728, 65, 19);
    // The text keeps its right edge at 584 and grows left; the gap passed is 4, so growth first
    // fills pixels 509 to 519 after the status line's right edge at 504 (76 gives left 509), and
    // beyond that the status line shrinks to keep 4 pixels clear (90 gives left 495, status width
    // 443); the status width never drops below 1.
    const Case cases[] = {
        {"fits as designed", 60, status, text},
        {"exactly", 65, status, text},
        {"into the gap", 72, status, {513, 728, 72, 19}},
        {"to the gap's end", 76, status, {509, 728, 76, 19}},
        {"at the status line's cost", 90, {48, 728, 443, 19}, {495, 728, 90, 19}},
        {"the status line never turns round", 600, {48, 728, 1, 19}, {-15, 728, 600, 19}},
    };
    for (const Case& c : cases) {
        const NavigatorTextFit::Places places = NavigatorTextFit::Place(status, text, c.needed, 4);
        EXPECT_EQ(places.Status, c.status) << c.what;
        EXPECT_EQ(places.Text, c.text) << c.what;
        EXPECT_EQ(places.Text.right(), text.right()) << c.what;
    }
}

TEST(ValueElisionTest, CutTextsEndInAnEllipsis) {
    struct Case {
        QString text;
        int width;
        QString shown;
    };
    // One unit a character, the ellipsis too.
    const auto monospace = [](const QString& t) { return static_cast<int>(t.size()); };
    // A cut keeps the leading characters and adds the ellipsis so the sum fits: width 8 gives 7
    // characters plus the ellipsis; a width too small for any digit still shows the ellipsis
    // alone, and an empty text stays empty.
    const Case cases[] = {
        {"-17.64", 8, "-17.64"},
        {"12345678", 8, "12345678"},
        {"-2147483648", 8, QStringLiteral("-214748\u2026")},
        {"1000000015047466219876688855040.00", 8, QStringLiteral("1000000\u2026")},
        {"123456789", 8, QStringLiteral("1234567\u2026")},
        {"12", 1, QStringLiteral("\u2026")},
        {"12", 0, QStringLiteral("\u2026")},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValueElision::Fit(c.text, c.width, monospace), c.shown) << c.text.toStdString();
    }
    // Narrow digits, a wide ellipsis: as many digits as fit beside it.
    const auto proportional = [](const QString& t) {
        int w = 0;
        for (QChar ch : t) {
            w += ch == ValueElision::Ellipsis ? 5 : 2;
        }
        return w;
    };
    // Nine digits need 18 units, so 18 fits whole, while 17 holds six digits (12) plus the
    // ellipsis (5).
    EXPECT_EQ(ValueElision::Fit("123456789", 17, proportional), QStringLiteral("123456\u2026"));
    EXPECT_EQ(ValueElision::Fit("123456789", 18, proportional), "123456789");
}

TEST(MiddleElisionTest, KeepsTheBeginningAndTheEnd) {
    struct Case {
        QString text;
        int width;
        QString shown;
    };
    // One unit a character, the ellipsis too.
    const auto monospace = [](const QString& t) { return static_cast<int>(t.size()); };
    // Both ends are kept around the ellipsis, the beginning getting the odd character: 24 units
    // keep 12 before and 11 after, 10 units keep 5 and 4, and at 2 units only the beginning
    // survives.
    const Case cases[] = {
        {"/logs/pass.kss: 3 beacons", 25, "/logs/pass.kss: 3 beacons"},
        {"/logs/pass.kss: 3 beacons", 24, QStringLiteral("/logs/pass.k\u2026: 3 beacons")},
        {"/logs/pass.kss: 3 beacons", 10, QStringLiteral("/logs\u2026cons")},
        {"abcdef", 3, QStringLiteral("a\u2026f")},
        {"abcdef", 2, QStringLiteral("a\u2026")},
        {"abcdef", 1, QStringLiteral("\u2026")},
        {"abcdef", 0, QStringLiteral("\u2026")},
        {"", 0, ""},
        // A character outside the basic plane stays whole or goes.
        {QStringLiteral("ab\U0001F6F0cd\U0001F6F0ef"), 5, QStringLiteral("ab\u2026ef")},
        {QStringLiteral("a\U0001F6F0bcdef"), 5, QStringLiteral("a\u2026ef")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MiddleElision::Fit(c.text, c.width, monospace), c.shown)
            << c.text.toStdString() << " in " << c.width;
    }
}

}  // namespace
}  // namespace orvanta::ui
