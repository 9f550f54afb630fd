// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "live/LiveState.h"

namespace orvanta {
namespace {

using namespace std::chrono_literals;
using Kind = LiveState::Kind;

// The command line's line and the front of the window's status line come
// from here; the window names the TNC while it waits too.
TEST(LiveStateTest, TellsTheConnectionInTheSameWordsEverywhere) {
    const struct {
        LiveState state;
        const char* line;
        const char* status;
    } cases[] = {
        {LiveState{}, "disconnected", "disconnected"},
        {{Kind::Disconnected, "h:1", "closed by the TNC", {}},
         "disconnected (closed by the TNC)",
         "disconnected (closed by the TNC)"},
        {{Kind::Connecting, "127.0.0.1:8001", "", {}},
         "connecting to 127.0.0.1:8001",
         "connecting to 127.0.0.1:8001"},
        {{Kind::Connected, "[::1]:8001", "", {}},
         "connected to [::1]:8001",
         "connected to [::1]:8001"},
        {{Kind::Reconnecting, "h:8001", "Connection refused", 4s},
         "reconnecting in 4 s (Connection refused)",
         "h:8001: reconnecting in 4 s (Connection refused)"},
        {{Kind::Reconnecting, "h:8001", "", 30s},
         "reconnecting in 30 s",
         "h:8001: reconnecting in 30 s"},
        // A wait is never told shorter than it is.
        {{Kind::Reconnecting, "h:1", "x", 10ms},
         "reconnecting in 1 s (x)",
         "h:1: reconnecting in 1 s (x)"},
        {{Kind::Reconnecting, "h:1", "x", 2001ms},
         "reconnecting in 3 s (x)",
         "h:1: reconnecting in 3 s (x)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.state.Text(), c.line);
        EXPECT_EQ(c.state.StatusText(), c.status);
    }
}

}  // namespace
}  // namespace orvanta
