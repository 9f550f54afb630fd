// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/JsonText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace orvanta {
namespace {

TEST(JsonTextTest, NumberKeepsSignsAndLeavesOutWhatJsonCannotCarry) {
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
        {0.1 + 0.2, "0.30000000000000004"},
        {4126.110000000001, "4126.110000000001"},
    };
    for (const Case& c : cases) {
        char text[31];
        EXPECT_EQ(std::string(text, JsonText::WriteNumber(text, c.Value)), c.Text) << c.Text;
    }
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and both infinities are written as JSON null.
    for (double v : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        char text[31];
        EXPECT_EQ(std::string(text, JsonText::WriteNumber(text, v)), "null");
    }
}

}  // namespace
}  // namespace orvanta
