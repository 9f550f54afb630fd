// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "limits/LimitsFileReader.h"
#include "model/FileError.h"

namespace orvanta {
namespace {

// Indices into the channel catalogue, used to look up the entry each section caption resolved to.
constexpr std::size_t kBattVolt = 25;  // "CDH Batt Volt"
constexpr std::size_t kRadioTemp = 17;
constexpr std::size_t kRadioTempAgain = 56;  // the catalogue has two of that caption

// Parses text from memory under the name limits.ini, which every error message below starts with.
LimitTable Parse(const std::string& text) {
    std::istringstream in(text);
    return LimitsFileReader::Parse(in, "limits.ini");
}

TEST(ChannelLimitsTest, StateOfAValue) {
    // Limits in the order red low, amber low, amber high, red high, as LimitOf and the field
    // checks in the next test confirm.
    const ChannelLimits all{6.0, 6.5, 8.2, 8.4};
    const ChannelLimits redHighOnly{std::nullopt, std::nullopt, std::nullopt, 60.0};
    const ChannelLimits amberOnly{std::nullopt, 0.0, 1.0, std::nullopt};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const ChannelLimits& limits;
        double value;
        LimitState state;
    };
    // A value equal to a limit counts on the inner side: 6.5 is in bounds, 6.0 is amber low and
    // only values below 6.0 are red. Missing limits never fire, NaN is in bounds, and with no red
    // limits any value past an amber one stays amber.
    const Case cases[] = {
        {all, 7.0, LimitState::InBounds},         {all, 6.5, LimitState::InBounds},
        {all, 6.49, LimitState::AmberLow},        {all, 6.0, LimitState::AmberLow},
        {all, 5.99, LimitState::RedLow},          {all, 8.2, LimitState::InBounds},
        {all, 8.3, LimitState::AmberHigh},        {all, 8.41, LimitState::RedHigh},
        {all, -1e300, LimitState::RedLow},        {all, nan, LimitState::InBounds},
        {redHighOnly, -50, LimitState::InBounds}, {redHighOnly, 61, LimitState::RedHigh},
        {amberOnly, -0.5, LimitState::AmberLow},  {amberOnly, 1e9, LimitState::AmberHigh},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.limits.StateOf(c.value), c.state) << c.value;
    }
    EXPECT_EQ(all.LimitOf(LimitState::RedLow), 6.0);
    EXPECT_EQ(all.LimitOf(LimitState::AmberHigh), 8.2);
    // InBounds has no limit and no name, giving nullopt and an empty string.
    EXPECT_EQ(all.LimitOf(LimitState::InBounds), std::nullopt);
    EXPECT_EQ(LimitStateName(LimitState::RedHigh), "red_high");
    EXPECT_EQ(LimitStateName(LimitState::InBounds), "");
}

TEST(LimitsFileReaderTest, SectionsKeysAndComments) {
    // A byte-order mark, CRLF endings, comments starting with ';' or '#', blanks around keys,
    // values and the caption, and a signed number with an exponent are all accepted.
    const LimitTable table = Parse(
        "\xEF\xBB\xBF; battery\r\n"
        "[CDH Batt Volt]\r\n"
        "red_low = 6\r\n"
        "  amber_low=6.5  \r\n"
        "# no amber_high\r\n"
        "red_high = +8.4e0\r\n"
        "\r\n"
        "[ Radio Temp ]\n"
        "red_high = 60\n");
    const ChannelLimits* batt = table.For(kBattVolt);
    ASSERT_NE(batt, nullptr);
    EXPECT_EQ(batt->RedLow, 6.0);
    EXPECT_EQ(batt->AmberLow, 6.5);
    EXPECT_EQ(batt->AmberHigh, std::nullopt);
    EXPECT_EQ(batt->RedHigh, 8.4);
    // A caption shared by two channels sets the same limits on both.
    ASSERT_NE(table.For(kRadioTemp), nullptr);
    ASSERT_NE(table.For(kRadioTempAgain), nullptr);
    EXPECT_EQ(table.For(kRadioTempAgain)->RedHigh, 60.0);
    // A channel with no section has no limits, so every value is in bounds.
    EXPECT_EQ(table.For(0), nullptr);
    EXPECT_EQ(table.StateOf(kRadioTemp, 61), LimitState::RedHigh);
    EXPECT_EQ(table.StateOf(0, 1e9), LimitState::InBounds);
    EXPECT_EQ(Parse("").For(kBattVolt), nullptr);
    // A section with no keys still gives the channel an entry.
    EXPECT_NE(Parse("[CDH Batt Volt]\n").For(kBattVolt), nullptr);
}

TEST(LimitsFileReaderTest, ErrorsNameTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"[Batt Volts]\n", "limits.ini: line 1: no channel has the caption \"Batt Volts\""},
        {"[cdh batt volt]\n", "limits.ini: line 1: no channel has the caption \"cdh batt volt\""},
        {"\n[CDH Batt Volt]\nred_low = 6,5\n", "limits.ini: line 3: \"6,5\" is not a number"},
        {"[CDH Batt Volt]\nred_low =\n", "limits.ini: line 2: \"\" is not a number"},
        {"[CDH Batt Volt]\nred_low = 6 V\n", "limits.ini: line 2: \"6 V\" is not a number"},
        {"[CDH Batt Volt]\nred_low = nan\n", "limits.ini: line 2: \"nan\" is not a number"},
        {"[CDH Batt Volt]\nred_low = 1e999\n", "limits.ini: line 2: \"1e999\" is not a number"},
        {"[CDH Batt Volt]\nred_lo = 6\n",
         "limits.ini: line 2: unknown key \"red_lo\" (expected red_low, amber_low, amber_high or "
         "red_high)"},
        {"red_low = 6\n", "limits.ini: line 1: a key before the first [caption]"},
        {"[CDH Batt Volt]\nred_low 6\n",
         "limits.ini: line 2: expected [caption], key = value or a comment"},
        {"[CDH Batt Volt\n", "limits.ini: line 1: a section needs a closing \"]\""},
        {"[CDH Batt Volt]\nred_low = 6\nred_low = 5\n",
         "limits.ini: line 3: \"red_low\" is given twice"},
        {"[CDH Batt Volt]\n[PV1 Volt]\n[CDH Batt Volt]\n",
         "limits.ini: line 3: the section \"CDH Batt Volt\" is given twice"},
        {"[CDH Batt Volt]\nred_low = 7\namber_low = 6.5\n[PV1 Volt]\n",
         "limits.ini: line 3: amber_low lies below red_low"},
        {"[CDH Batt Volt]\nred_high = 8\nred_low = 9\n",
         "limits.ini: line 2: red_high lies below red_low"},
    };
    for (const auto& [text, message] : cases) {
        try {
            // A parse that returns instead of throwing fails the case.
            Parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// The file and the system's reason, as every file error says them.
TEST(LimitsFileReaderTest, AFileThatCannotBeReadIsNamedWithTheReason) {
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {{"/nonexistent/limits.ini", "No such file or directory"}, {"/", "Is a directory"}};
    for (const auto& c : cases) {
        try {
            LimitsFileReader::Read(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.Path(), c.path);
            EXPECT_EQ(e.Reason(), c.reason);
        }
    }
}

}  // namespace
}  // namespace orvanta
