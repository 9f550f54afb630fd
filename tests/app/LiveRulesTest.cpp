// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/LiveStatus.h"
#include "app/TncAddress.h"

namespace orvanta::app {
namespace {

TEST(TncAddressTest, ReadsBothProtocolsAndRefusesWhatIsNotAnAddress) {
    using P = TncAddress::Protocol;
    const struct {
        const char* text;
        std::optional<TncAddress> expected;
    } cases[] = {
        {"kiss://127.0.0.1:8001", TncAddress{P::KissTcp, "127.0.0.1", 8001}},
        {"KISS://modem.local:1", TncAddress{P::KissTcp, "modem.local", 1}},
        {"agw://localhost:8000", TncAddress{P::Agw, "localhost", 8000}},
        {"agw://[::1]:65535", TncAddress{P::Agw, "::1", 65535}},
        {"kiss://127.0.0.1:0", std::nullopt},
        {"kiss://127.0.0.1:65536", std::nullopt},
        {"kiss://127.0.0.1:83555", std::nullopt},
        {"kiss://127.0.0.1:+80", std::nullopt},
        {"kiss://127.0.0.1:", std::nullopt},
        {"kiss://:8001", std::nullopt},
        {"kiss://::1:8001", std::nullopt},
        {"tcp://127.0.0.1:8001", std::nullopt},
        {"127.0.0.1:8001", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TncAddress::Parse(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
    // Url puts the brackets back around an IPv6 host, so parsing and printing give back the same
    // text.
    EXPECT_EQ(TncAddress::Parse("agw://[::1]:8000")->Url(), QStringLiteral("agw://[::1]:8000"));
}

TEST(LiveStatusTest, PutsTheConnectionFirst) {
    using K = LiveState::Kind;
    using std::chrono::seconds;
    // Builds a status with no retry delay, no reason, zero counts, no recording problem and no
    // recording path unless given.
    const auto status = [](K what, const char* hostPort, seconds retry = {},
                           const char* reason = "", std::int64_t unseen = 0,
                           std::int64_t scrolled = 0, const char* problem = "") {
        // LiveStatus is filled in order: state, new beacons, beacons scrolled out, recording
        // problem, recording path.
        return LiveStatus{LiveState{what, hostPort, reason, retry}, unseen, scrolled,
                          QString::fromUtf8(problem), QString()};
    };
    // Parts are joined with " · ". A zero count is left out, one beacon is singular, and the
    // reason appears in parentheses after the retry delay.
    const struct {
        LiveStatus status;
        const char* text;
    } cases[] = {
        {LiveStatus{}, "disconnected"},
        {status(K::Connecting, "127.0.0.1:8001"), "connecting to 127.0.0.1:8001"},
        {status(K::Connected, "127.0.0.1:8001"), "connected to 127.0.0.1:8001"},
        {status(K::Reconnecting, "h:8001", seconds(4), "Connection refused"),
         "h:8001: reconnecting in 4 s (Connection refused)"},
        {status(K::Connected, "h:1", {}, "", 1), "connected to h:1 · 1 new beacon"},
        {status(K::Connected, "h:1", {}, "", 12, 3, "No space left on device"),
         "connected to h:1 · 12 new beacons · 3 older beacons scrolled out (in the recording)"
         " · not recording: No space left on device"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.status.Text().toStdString(), c.text);
    }
}

// The recording path follows the connection part and precedes the counts. It reads "recording to"
// while connected or reconnecting and "recorded in" once disconnected; a reconnect with no delay
// and no reason prints "in 0 s" with no parentheses.
TEST(LiveStatusTest, NamesTheRecordingDuringThePassAndAfter) {
    using K = LiveState::Kind;
    const auto status = [](K what, const char* problem = "") {
        LiveStatus s{LiveState{what, "h:1", "", {}}, 2, 0, QString::fromUtf8(problem), QString()};
        // Recording is set after construction because the lambda builds the aggregate with an
        // empty path.
        s.Recording = QStringLiteral("/rec/2026-12-13T10-42-07Z.kss");
        return s;
    };
    const struct {
        LiveStatus status;
        const char* text;
    } cases[] = {
        {status(K::Connected),
         "connected to h:1 · recording to /rec/2026-12-13T10-42-07Z.kss · 2 new beacons"},
        {status(K::Reconnecting),
         "h:1: reconnecting in 0 s · recording to /rec/2026-12-13T10-42-07Z.kss · 2 new beacons"},
        {status(K::Disconnected),
         "disconnected · recorded in /rec/2026-12-13T10-42-07Z.kss · 2 new beacons"},
        // A recording that failed is named by its problem alone.
        {status(K::Connected, "No space left on device"),
         "connected to h:1 · 2 new beacons · not recording: No space left on device"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.status.Text().toStdString(), c.text);
    }
}

}  // namespace
}  // namespace orvanta::app
