// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "live/ReconnectWaits.h"
#include "model/Backoff.h"

namespace orvanta {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

std::vector<milliseconds> Waits(Backoff backoff, int count) {
    std::vector<milliseconds> waits;
    for (int i = 0; i < count; ++i) {
        waits.push_back(backoff.NextDelay());
    }
    return waits;
}

TEST(BackoffTest, GrowsByItsFactorFromTheFirstWaitUpToTheLongest) {
    const struct {
        const char* name;
        Backoff backoff;
        std::vector<milliseconds> waits;
    } cases[] = {
        {"a TNC's reconnects", ReconnectWaits, {1s, 2s, 4s, 8s, 16s, 30s, 30s, 30s}},
        {"a time series database", Backoff{500ms, 2, 8000ms}, {500ms, 1s, 2s, 4s, 8s, 8s, 8s, 8s}},
        {"thrice as long",
         Backoff{10ms, 3, 100ms},
         {10ms, 30ms, 90ms, 100ms, 100ms, 100ms, 100ms, 100ms}},
        {"no growth", Backoff{5ms, 1, 60ms}, std::vector<milliseconds>(8, 5ms)},
        {"a cap below the first wait", Backoff{50ms, 2, 10ms}, std::vector<milliseconds>(8, 50ms)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Waits(c.backoff, 8), c.waits) << c.name;
    }
}

TEST(BackoffTest, DelayBeforeARetryCountsFromOne) {
    const Backoff backoff{500ms, 2, 8000ms};
    const struct {
        int retry;
        milliseconds delay;
    } cases[] = {{0, 0ms},    {-3, 0ms},   {1, 500ms},  {2, 1000ms},
                 {4, 4000ms}, {5, 8000ms}, {6, 8000ms}, {1000000, 8000ms}};
    for (const auto& c : cases) {
        EXPECT_EQ(backoff.DelayBefore(c.retry), c.delay) << c.retry;
    }
}

TEST(BackoffTest, AGoodConnectionStartsTheCountAgain) {
    for (const int failuresBefore : {0, 3, 20}) {
        Backoff waits = ReconnectWaits;
        for (int i = 0; i < failuresBefore; ++i) {
            waits.NextDelay();
        }
        waits.Reset();
        EXPECT_EQ(waits.NextDelay(), 1s) << failuresBefore;
        EXPECT_EQ(waits.NextDelay(), 2s);
    }
}

}  // namespace
}  // namespace orvanta
