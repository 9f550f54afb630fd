// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "live/ReconnectRule.h"

namespace orvanta {
namespace {

using std::chrono::seconds;

// Eight calls trace the doubling from one second up to the cap: 16 doubled would be 32, so the
// sixth and every later wait stays at 30.
TEST(ReconnectRuleTest, WaitsDoubleFromOneSecondToThirty) {
    ReconnectRule rule;
    std::vector<long> waits;
    for (int i = 0; i < 8; ++i) {
        waits.push_back(static_cast<long>(rule.NextDelay().count()));
    }
    EXPECT_EQ(waits, (std::vector<long>{1, 2, 4, 8, 16, 30, 30, 30}));
}

TEST(ReconnectRuleTest, AGoodConnectionStartsTheCountAgain) {
    struct Case {
        int failuresBefore;
        seconds afterReset;
    };
    // Reset after zero, three or twenty failures (twenty lies far past the cap) restarts at one
    // second, and the next delay doubles to two.
    for (const Case c : {Case{0, seconds{1}}, Case{3, seconds{1}}, Case{20, seconds{1}}}) {
        ReconnectRule rule;
        for (int i = 0; i < c.failuresBefore; ++i) {
            rule.NextDelay();
        }
        rule.Reset();
        EXPECT_EQ(rule.NextDelay(), c.afterReset) << c.failuresBefore;
        EXPECT_EQ(rule.NextDelay(), seconds{2});
    }
}

}  // namespace
}  // namespace orvanta
