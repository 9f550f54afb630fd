// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <set>

#include "SampleLogGenerator.h"

namespace orvanta::tools {
namespace {

using Content = SampleLogGenerator::Content;

TEST(SampleLogGeneratorTest, TheSeedAloneDecidesTheLog) {
    for (Content content : {Content::Drifting, Content::Random}) {
        SCOPED_TRACE(static_cast<int>(content));
        const auto log = SampleLogGenerator(5, content).Generate(50);
        EXPECT_EQ(SampleLogGenerator(5, content).Generate(50), log);
        EXPECT_NE(SampleLogGenerator(6, content).Generate(50), log);
    }
    EXPECT_NE(SampleLogGenerator(5, Content::Random).Generate(50),
              SampleLogGenerator(5, Content::Drifting).Generate(50));
}

float FloatAt(const BeaconBuilder::Bytes& beacon, int position) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
        bits = bits << 8 | beacon[static_cast<std::size_t>(position - 1 + i)];
    }
    return std::bit_cast<float>(bits);
}

// The random log is there to defeat every shortcut a reader or a number
// writer might take on realistic values, so its floats must reach the whole
// finite range, tiny and huge alike, and never be NaN or infinite.
TEST(SampleLogGeneratorTest, RandomBeaconsCarryFiniteFloatsOfEveryMagnitude) {
    SampleLogGenerator generator(11, Content::Random);
    const BeaconBuilder reference;
    std::set<int> exponents;
    for (int i = 0; i < 300; ++i) {
        const auto beacon = generator.NextBeacon();
        // The address header stays that of the satellite.
        EXPECT_TRUE(std::equal(beacon.begin(), beacon.begin() + 17, reference.Frame().begin()));
        for (int p = 129; p <= 177; p += 4) {
            const float value = FloatAt(beacon, p);
            ASSERT_TRUE(std::isfinite(value)) << p;
            exponents.insert(std::ilogb(value == 0 ? 1.0f : value));
        }
    }
    EXPECT_GT(exponents.size(), 200u);
    EXPECT_LT(*exponents.begin(), -126) << "subnormals occur";
    EXPECT_EQ(*exponents.rbegin(), 127);
}

}  // namespace
}  // namespace orvanta::tools
