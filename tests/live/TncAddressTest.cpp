// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "BadTncAddresses.h"
#include "DecoderRun.h"
#include "live/TncAddress.h"

namespace orvanta {
namespace {

using namespace std::chrono_literals;

TEST(TncAddressTest, ReadsHostAndPortAndWritesThemBackAlike) {
    const struct {
        const char* text;
        TncAddress address;
        const char* written;
    } cases[] = {
        {"127.0.0.1:8001", {"127.0.0.1", 8001}, "127.0.0.1:8001"},
        {"localhost:1", {"localhost", 1}, "localhost:1"},
        {"modem.local:65535", {"modem.local", 65535}, "modem.local:65535"},
        {"127.0.0.1:08001", {"127.0.0.1", 8001}, "127.0.0.1:8001"},
        {"[::1]:8000", {"::1", 8000}, "[::1]:8000"},
        {"[fe80::1%eth0]:8001", {"fe80::1%eth0", 8001}, "[fe80::1%eth0]:8001"},
        {"[127.0.0.1]:8001", {"127.0.0.1", 8001}, "127.0.0.1:8001"},
    };
    for (const auto& c : cases) {
        const TncAddress::Reading reading = TncAddress::Read(c.text);
        ASSERT_TRUE(reading.Address) << c.text << ": " << reading.Problem;
        EXPECT_EQ(*reading.Address, c.address) << c.text;
        EXPECT_EQ(reading.Address->HostPort(), c.written) << c.text;
        EXPECT_EQ(TncAddress::Read(c.written).Address, c.address) << c.written;
    }
}

TEST(TncAddressTest, AnAddressThatCannotWorkIsNoAddress) {
    for (const auto& bad : test::BadTncAddresses) {
        const TncAddress::Reading reading = TncAddress::Read(bad.text);
        EXPECT_FALSE(reading.Address) << bad.text;
        EXPECT_NE(reading.Problem.find(bad.problem), std::string::npos)
            << bad.text << ": " << reading.Problem;
    }
}

// Runs the decoder; should it still follow a TNC after 3 s, Ctrl-C ends it,
// so an address tried again and again fails the test instead of hanging it.
template <typename Run>
test::DecoderRun WithinThreeSeconds(Run run) {
    std::atomic<bool> done{false};
    std::thread watchdog([&done] {
        for (int waited = 0; waited < 30 && !done; ++waited) {
            std::this_thread::sleep_for(100ms);
        }
        if (!done) {
            std::raise(SIGINT);
        }
    });
    test::DecoderRun r = run();
    done = true;
    watchdog.join();
    return r;
}

// On the command line a bad address is a usage error naming it; and the
// client, handed one past the argument check, ends at once instead of
// trying it again and again.
TEST(TncAddressTest, ABadAddressIsAUsageErrorAndNeverTriedAgain) {
    for (const auto& bad : test::BadTncAddresses) {
        for (const char* option : {"--kiss-tcp", "--agw"}) {
            SCOPED_TRACE(std::string(option) + " " + bad.text);
            const test::DecoderRun r = WithinThreeSeconds([&] {
                return test::RunDecoder({option, bad.text, "--reconnect"});
            });
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_NE(r.err.find(std::string(bad.text) + ": "), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(bad.problem), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("reconnecting"), std::string::npos) << r.err;
        }
        const test::DecoderRun r = WithinThreeSeconds([&] {
            cli::DecodeOptions options;
            options.KissTcp = bad.text;
            options.Reconnect = true;
            std::ostringstream out, err;
            cli::DecodeCommand command(out, err);
            const int status = command.Run(options);
            return test::DecoderRun{status, out.str(), err.str()};
        });
        EXPECT_EQ(r.status, 1) << bad.text << ": " << r.err;
        EXPECT_EQ(r.err, "orvanta-decode: " + std::string(bad.text) + ": " +
                             TncAddress::Read(bad.text).Problem + "\n");
    }
}

}  // namespace
}  // namespace orvanta
