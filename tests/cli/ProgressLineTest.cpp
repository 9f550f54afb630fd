// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

#include "cli/ProgressLine.h"

namespace orvanta::cli {
namespace {

TEST(ProgressLineTest, TextsOfFileAndLiveRuns) {
    // 12 MB of 512 MB is 2.34%, shown as 2%. 12 MB in 0.25 s is 48.0 MB/s. The 500 MB left take
    // about 10.4 s at that rate, and 11 s is shown, so the time left is rounded up.
    EXPECT_EQ(ProgressLine::FileText(12'000'000, 512'000'000, 1203, 0.25),
              "12.0 of 512.0 MB (2%), 1203 beacons, 48.0 MB/s, 11 s left");
    EXPECT_EQ(ProgressLine::FileText(512'000'000, 512'000'000, 1, 4.0),
              "512.0 of 512.0 MB (100%), 1 beacon, 128.0 MB/s, 0 s left");
    // Without a known total there is no percentage and no time left. 3.5 MB in 2.0 s is 1.75 MB/s,
    // written as 1.8.
    EXPECT_EQ(ProgressLine::FileText(3'500'000, std::nullopt, 0, 2.0),
              "3.5 MB, 0 beacons, 1.8 MB/s");
    // With no time elapsed, no rate or time left is written. 100 bytes of total shows as 0.0 MB.
    EXPECT_EQ(ProgressLine::FileText(0, 100, 0, 0.0), "0.0 of 0.0 MB (0%), 0 beacons");
    EXPECT_EQ(ProgressLine::LiveText("127.0.0.1:8001", "connected", 12),
              "127.0.0.1:8001: connected, 12 beacons received");
}

TEST(ProgressLineTest, WhenToShowIt) {
    struct Case {
        double sinceStart;
        std::optional<double> sinceShown;
        bool due;
    };
    // The line first appears once 1.0 s has passed since the start. After that it is due again
    // only when at least 0.25 s has passed since it was last shown.
    const std::vector<Case> cases = {
        {0.2, std::nullopt, false}, {0.99, std::nullopt, false}, {1.0, std::nullopt, true},
        {5.0, 0.1, false},          {5.0, 0.25, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressLine::Due(c.sinceStart, c.sinceShown), c.due) << c.sinceStart;
    }
    // Only on a terminal, and never over the output's own lines.
    EXPECT_TRUE(ProgressLine::Wanted(true, false));
    EXPECT_FALSE(ProgressLine::Wanted(true, true));
    EXPECT_FALSE(ProgressLine::Wanted(false, false));

    std::ostringstream err;
    {
        // A ProgressLine built with false stays silent: neither File nor Clear writes to the
        // stream.
        ProgressLine off(err, false);
        off.File(1, 2, 3);
        off.Clear();
    }
    EXPECT_EQ(err.str(), "") << "nothing on standard error that is not a terminal";
}

}  // namespace
}  // namespace orvanta::cli
