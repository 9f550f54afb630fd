// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>

#include "decode/ObcClock.h"

namespace orvanta {
namespace {

// Seconds count from 2000-01-01 12:00:00. For example, 43200 is half a day, which lands on the
// next midnight (the only case where IsMidnight is true), and -43201 is one second before the
// previous midnight. The two 32-bit extremes check that the conversion does not overflow far from
// the epoch.
TEST(ObcClockTest, SecondsFromNoonOfTheFirstOf2000) {
    struct Case {
        std::int64_t seconds;
        const char* iso;
        bool midnight;
    };
    const Case cases[] = {
        {0, "2000-01-01T12:00:00", false},
        {86400, "2000-01-02T12:00:00", false},
        {-86400, "1999-12-31T12:00:00", false},
        {43200, "2000-01-02T00:00:00", true},
        {-43201, "1999-12-31T23:59:59", false},
        {5 * 365 * 86400 + 86400 * 2, "2005-01-01T12:00:00",
         false},  // 2000 and 2004 are leap years
        {std::numeric_limits<std::int32_t>::max(), "2068-01-19T15:14:07", false},
        {std::numeric_limits<std::int32_t>::min(), "1931-12-14T08:45:52", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Each count is checked both as ISO text and through the date-time value, so the two paths
        // must agree.
        EXPECT_EQ(ObcClock::IsoText(c.seconds), c.iso);
        EXPECT_EQ(ObcClock::J2000DateTime(c.seconds).IsMidnight(), c.midnight);
    }
}

}  // namespace
}  // namespace orvanta
