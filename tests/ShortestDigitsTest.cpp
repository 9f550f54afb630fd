// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ShortestDigits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "cli/JsonText.h"

namespace orvanta {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

std::string Library(double v) {
    char text[64];
    return {text, std::to_chars(text, text + 31, v).ptr};
}

// Values whose shortest text is hard to get right: where the decimal
// exponent, the digit count, the interval's shape or the choice between
// plain and exponent form changes, and where bounds fall on round numbers.
std::vector<double> HardValues() {
    std::vector<double> values = {std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                  0.1 + 0.2,
                                  4126.110000000001,
                                  9007199254740993.0,
                                  1e23,
                                  5e-324,
                                  1e-323};
    // Next to every power of ten: the exponent changes and rounding up to
    // the next power drops digits.
    for (int k = -324; k <= 308; ++k) {
        double below = std::pow(10.0, k);
        double above = below;
        for (int step = 0; step < 3; ++step) {
            values.insert(values.end(), {below, above});
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, kInf);
        }
    }
    // At a power of two the next double down is half as far as the next up.
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, kInf)});
    }
    // Subnormals with few significant digits.
    for (std::uint64_t bits = 1; bits < 2000; ++bits) {
        values.push_back(std::bit_cast<double>(bits));
    }
    // Whole numbers from 1e15 to 2^53 and beyond, where plain text shows the
    // exact value up to 1e22 and the form switches with the digit count.
    std::mt19937_64 random(3);
    for (int digits = 1; digits <= 17; ++digits) {
        for (int exponent = -8; exponent <= 23; ++exponent) {
            const auto mantissa = static_cast<double>(random() % 100000000000000000ull);
            const double scale = std::pow(10.0, exponent - digits + 1);
            const double round = std::floor(mantissa / std::pow(10.0, 17 - digits));
            values.insert(values.end(), {round * scale, std::nextafter(round * scale, kInf)});
        }
    }
    for (double v = 1e15; v < 1e23; v *= 1.37) {
        values.insert(values.end(), {std::round(v), std::nextafter(std::round(v), 0.0)});
    }
    values.insert(values.end(), {9007199254740992.0, 9007199254740991.0, 18014398509481984.0,
                                 123456789012345680000.0, 1e21, 1e22, 3e21, 123e18});
    // From 1e-5 to 1e-4 plain and exponent forms are the same length for
    // some digit counts.
    for (double v = 1e-6; v < 1e-3; v *= 1.013) {
        values.insert(values.end(), {v, std::round(v * 1e7) / 1e7, std::round(v * 1e9) / 1e9});
    }
    // Halfway between two shortest candidates: rounds to even.
    for (double v : {0.5, 1.5, 2.5, 512.125, 1000000000000000.5, 4503599627370496.5,
                     2251799813685248.25, 0.000123456789012345}) {
        values.push_back(v);
    }
    return values;
}

std::vector<double> RandomValues() {
    std::vector<double> values;
    std::mt19937_64 random(11);
    while (values.size() < 40000) {
        const std::uint64_t bits = random();
        // Random bit patterns, and single-precision readings widened: those
        // carry 29 zero bits, so many of their scaled bounds are exact.
        const double wide = std::bit_cast<double>(bits);
        const double reading = std::bit_cast<float>(static_cast<std::uint32_t>(bits >> 32));
        for (double v : {wide, reading}) {
            if (std::isfinite(v) && v != 0) {
                values.push_back(std::fabs(v));
            }
        }
    }
    return values;
}

TEST(ShortestDigitsTest, WritesWhatToCharsWrites) {
    for (const auto& values : {HardValues(), RandomValues()}) {
        for (double v : values) {
            if (v == 0) {  // for the caller, as are signs
                continue;
            }
            char text[64];
            std::fill(std::begin(text), std::end(text), 'x');
            char* end = ShortestDigits::Write(text, v);
            // Deciding every value here keeps the comparison from passing
            // on the fallback alone.
            ASSERT_NE(end, nullptr) << Library(v);
            ASSERT_EQ(std::string(text, end), Library(v)) << std::hexfloat << v;
            ASSERT_EQ(text[30], 'x') << Library(v);
        }
    }
}

TEST(ShortestDigitsTest, JsonNumberKeepsSignsAndLeavesOutWhatJsonCannotCarry) {
    struct Case {
        double Value;
        const char* Text;
    };
    const Case cases[] = {
        {-1.5, "-1.5"},
        {-0.0, "-0"},
        {0.0, "0"},
        {-4.9406564584124654e-324, "-5e-324"},
        {-1e22, "-1e+22"},
        {-123456789012345680000.0, "-123456789012345683968"},
        {-1.7976931348623157e308, "-1.7976931348623157e+308"},
        {0.00015, "0.00015"},
        {1e-4, "1e-04"},
        {1e16, "1e+16"},
        {-1234567.0, "-1234567"},
    };
    for (const Case& c : cases) {
        char text[31];
        EXPECT_EQ(std::string(text, cli::JsonText::WriteNumber(text, c.Value)), c.Text) << c.Text;
    }
    for (double v : {std::numeric_limits<double>::quiet_NaN(), kInf, -kInf}) {
        char text[31];
        EXPECT_EQ(std::string(text, cli::JsonText::WriteNumber(text, v)), "null");
    }
}

}  // namespace
}  // namespace orvanta
