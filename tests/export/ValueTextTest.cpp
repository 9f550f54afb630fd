// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "export/DecimalDigits.h"
#include "export/ValueText.h"

namespace orvanta {
namespace {

// These are used as inputs and as the values whose names ("NaN", "Inf", "-Inf") are checked.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A negative result of zero
// (-0.4, -0.0) is shown as "0" without a sign. Values beyond 64 bits, such as 1e20, are written in
// full without an exponent.
TEST(ValueTextTest, IntegerRoundsHalvesToEven) {
    const std::pair<double, const char*> cases[] = {{2.5, "2"},
                                                    {3.5, "4"},
                                                    {-2.5, "-2"},
                                                    {-3.5, "-4"},
                                                    {0.5, "0"},
                                                    {-0.4, "0"},
                                                    {-0.0, "0"},
                                                    {23.45, "23"},
                                                    {-10, "-10"},
                                                    {2147483647, "2147483647"},
                                                    {-2147483648.0, "-2147483648"},
                                                    {1e20, "100000000000000000000"},
                                                    {kNaN, "NaN"},
                                                    {kInf, "Inf"},
                                                    {-kInf, "-Inf"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ValueText::Integer(value), text) << value;
    }
}

// The value is first taken to fifteen significant digits, then rounded to hundredths with halves
// going away from zero. 118.445 is held as 118.4449999..., which is 118.445000000000 at fifteen
// digits, so it becomes "118.45". -0.0 shows no sign, but -0.001 keeps its "-" though it rounds to
// zero. A carry can add a digit: 999.995 gives 1000.00.
TEST(ValueTextTest, TwoDecimalsRoundsTheFifteenDigitFormAwayFromZero) {
    const std::pair<double, const char*> cases[] = {
        {4.99677, "5.00"},
        {-17.64, "-17.64"},
        {-235.125, "-235.13"},
        {118.445, "118.45"},  // held as 118.444999..., printf would give 118.44
        {0.005, "0.01"},
        {0.0049, "0.00"},
        {0.0, "0.00"},
        {-0.0, "0.00"},
        {-0.001, "-0.00"},
        {999.995, "1000.00"},
        {-0.223348, "-0.22"},
        {87.577443, "87.58"},
        {1e-300, "0.00"},
        {123456789012.345, "123456789012.35"},
        {kNaN, "NaN"},
        {-kInf, "-Inf"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ValueText::TwoDecimals(value, "."), text) << value;
    }
    EXPECT_EQ(ValueText::TwoDecimals(-17.64, ","), "-17,64");
}

// Past fifteen significant digits the integer part is filled with zeros rather than switching to
// an exponent. The separator replaces '.' in the negative case too.
TEST(ValueTextTest, TwoDecimalsOfHugeValuesWritesEveryIntegerDigit) {
    const double huge = std::numeric_limits<float>::max();  // 3.40282346638529e+38
    EXPECT_EQ(ValueText::TwoDecimals(huge, "."), "340282346638529000000000000000000000000.00");
    EXPECT_EQ(ValueText::TwoDecimals(-huge, ","), "-340282346638529000000000000000000000000,00");
}

// OnOff names only 0 and 1 and writes other values as Integer would. Display picks the formatter
// from the rule.
TEST(ValueTextTest, OnOffShowsTheIntegerForOtherValues) {
    EXPECT_EQ(ValueText::OnOff(0), "OFF");
    EXPECT_EQ(ValueText::OnOff(1), "ON");
    EXPECT_EQ(ValueText::OnOff(2), "2");
    EXPECT_EQ(ValueText::OnOff(-1), "-1");
    EXPECT_EQ(ValueText::OnOff(kNaN), "NaN");
    EXPECT_EQ(ValueText::Display(1, DisplayRule::OnOff, "."), "ON");
    EXPECT_EQ(ValueText::Display(23.45, DisplayRule::Integer, "."), "23");
    EXPECT_EQ(ValueText::Display(4.99677, DisplayRule::TwoDecimals, ","), "5,00");
}

// The general form must be exactly what "%.15g" prints, for any double.
// Whole numbers are written eight digits at a time, so every digit count,
// the edges of each group of eight, and the extremes are checked against
// the standard conversion.
TEST(ValueTextTest, DecimalDigitsWritesWhatToCharsWrites) {
    // The minimum has no positive counterpart of the same width, so it and its neighbour are
    // checked on their own.
    std::vector<std::int64_t> values = {0, std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max(),
                                        std::numeric_limits<std::int64_t>::min() + 1,
                                        // where the first digits stop coming from the table
                                        25599999999, 25600000000};
    // The loop stops at p = 10^17, because 10^18 exceeds max/10. Its 10 * p - 1 reaches eighteen
    // digits without overflow. Nineteen-digit values come from the extremes and the random draws.
    for (std::int64_t p = 1; p <= std::numeric_limits<std::int64_t>::max() / 10; p *= 10) {
        for (std::int64_t v : {p - 1, p, p + 1, 10 * p - 1, 5 * p, 2 * p + 3}) {
            values.insert(values.end(), {v, -v});
        }
    }
    // The fixed seed repeats the same values on every run. Each draw adds a full-width value, the
    // same shifted right by a random amount to spread the digit counts, and its low byte as a
    // small signed value.
    std::mt19937_64 random(5);
    for (int i = 0; i < 20000; ++i) {
        const auto bits = static_cast<std::int64_t>(random());
        values.insert(values.end(),
                      {bits, bits >> (random() % 64), static_cast<std::int8_t>(bits)});
    }
    for (std::int64_t v : values) {
        std::array<char, 32> expected{};
        // std::to_chars is the reference. 32 bytes hold the 20 characters of the int64 minimum.
        const char* end = std::to_chars(expected.data(), expected.data() + expected.size(), v).ptr;
        std::array<char, 32> written{};
        const char* writtenEnd = DecimalDigits::Write(written.data(), v);
        ASSERT_EQ(std::string_view(written.data(), writtenEnd),
                  std::string_view(expected.data(), end))
            << v;
    }
    // The whole range WriteSmall accepts is compared against std::to_string.
    for (int v = DecimalDigits::SmallFirst; v <= DecimalDigits::SmallLast; ++v) {
        std::array<char, 8> written{};
        const char* writtenEnd = DecimalDigits::WriteSmall(written.data(), v);
        ASSERT_EQ(std::string_view(written.data(), writtenEnd), std::to_string(v));
    }
}

// PlainWhole takes only finite whole values below 1e15 in magnitude: 999999999999999 passes, ±1e15
// does not. It refuses -0.0, whose sign would otherwise be lost. SmallWhole further narrows this
// to -128 through 255.
TEST(ValueTextTest, OnlyPlainWholeNumbersTakeTheDigitShortCuts) {
    const double kNegativeZero = -0.0;
    const struct {
        double Value;
        std::optional<std::int64_t> Plain;
        std::optional<int> Small;
    } cases[] = {{0.0, 0, 0},
                 {kNegativeZero, std::nullopt, std::nullopt},
                 {255.0, 255, 255},
                 {256.0, 256, std::nullopt},
                 {-128.0, -128, -128},
                 {-129.0, -129, std::nullopt},
                 {127.5, std::nullopt, std::nullopt},
                 {-0.5, std::nullopt, std::nullopt},
                 {999999999999999.0, 999999999999999, std::nullopt},
                 {1e15, std::nullopt, std::nullopt},
                 {-1e15, std::nullopt, std::nullopt},
                 {1e300, std::nullopt, std::nullopt},
                 {kNaN, std::nullopt, std::nullopt},
                 {-kInf, std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalDigits::PlainWhole(c.Value), c.Plain) << c.Value;
        EXPECT_EQ(DecimalDigits::SmallWhole(c.Value), c.Small) << c.Value;
    }
}

TEST(ValueTextTest, GeneralIsPrintfPercentPoint15g) {
    std::mt19937_64 random(11);
    std::vector<double> values = {0.0,           -0.0,
                                  1.0,           -1.5,
                                  4.99677,       1e15,
                                  1e16,          123456789012345.0,
                                  1e-5,          1e-4,
                                  0.0001234,     1e300,
                                  5e-324,        3.4028234663852886e38,
                                  -2147483648.0, 4126.110000000001,
                                  0.1 + 0.2};
    for (int i = 0; i < 20000; ++i) {
        // Any 64-bit pattern is taken as a double, subnormals included. NaN and infinities are
        // left out, because General names them differently from printf; they are checked
        // separately at the end.
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits)) {
            values.push_back(bits);
        }
        // Single-precision readings widened: exact binary values whose
        // fifteen-digit rounding depends on digits far down.
        const float reading = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(reading)) {
            values.push_back(reading);
        }
        // Three-decimal readings from -50 up to below 50. For example, a draw of 12345 gives
        // 12.345 - 50 = -37.655.
        values.push_back(static_cast<double>(random() % 100000) / 1000.0 - 50);
        // Multiples of 0.064 from 0 to 255 steps, whose binary forms are not exact.
        values.push_back(static_cast<double>(random() % 256) * 0.064);
    }
    // Next to every power of ten the decimal exponent changes, and rounding
    // up to the next power adds a digit: each side, a few units apart.
    for (int k = -323; k <= 308; ++k) {
        // k runs from near the smallest subnormal to near the largest double. Three nextafter
        // steps are taken on each side of each power, and the negative of the lower side is added
        // as well.
        double below = std::pow(10.0, k);
        double above = below;
        for (int step = 0; step < 3; ++step) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, kInf);
            values.insert(values.end(), {below, above, -below});
        }
        // At k = 308 the product would exceed the largest double and become infinite, so that case
        // is skipped.
        if (k < 308) {
            // 9.999999999999995 × 10^k lies at the edge where fifteen-digit rounding carries up to
            // the next power of ten.
            values.push_back(std::pow(10.0, k) * 9.999999999999995);
        }
    }
    // Exactly halfway between two fifteen-digit numbers: halves to even.
    for (double v : {0.5, 1.5, 2.5, 1000000000000000.5 - 1, 1.0000000000000025,
                     0.000123456789012345, 123456789012345.5, 123456789012344.5}) {
        values.push_back(v);
    }
    for (double v : values) {
        // 64 bytes exceed the longest "%.15g" text of a finite double. With the default C locale,
        // snprintf writes '.'.
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15g", v);
        ASSERT_EQ(ValueText::General(v, "."), expected) << v;
    }
    // The separator replaces the point. The exponent keeps printf's at-least-two-digit form.
    EXPECT_EQ(ValueText::General(-1.5, ","), "-1,5");
    EXPECT_EQ(ValueText::General(1e-5, ","), "1e-05");
    EXPECT_EQ(ValueText::General(kNaN, "."), "NaN");
    // The sign of a NaN is not shown.
    EXPECT_EQ(ValueText::General(-kNaN, "."), "NaN");
    EXPECT_EQ(ValueText::General(kInf, "."), "Inf");
}

// The shown text reads back to the value within the rule's rounding.
TEST(ValueTextTest, TwoDecimalsReadsBackWithinHalfAHundredth) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 20000; ++i) {
        // The numerator lies from -1e9 up to below 1e9 and the divisor from 1 to 100000. This
        // gives two-decimal text up to nine integer digits.
        const double v =
            static_cast<double>(static_cast<std::int64_t>(random() % 2000000000) - 1000000000) /
            static_cast<double>(1 + random() % 100000);
        const double back = std::stod(ValueText::TwoDecimals(v, "."));
        // Half a hundredth covers the rounding. The relative term covers the fifteen-digit step
        // taken first, which at large magnitudes exceeds a hundredth's rounding, and the parse
        // back.
        ASSERT_LE(std::fabs(back - v), 0.005 + 1e-9 * std::fabs(v)) << v;
    }
}

}  // namespace
}  // namespace orvanta
