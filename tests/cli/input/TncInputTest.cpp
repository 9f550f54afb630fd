// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BeaconBuilder.h"
#include "DecoderRun.h"
#include "KissWriter.h"
#include "LoopbackServer.h"
#include "TestBytes.h"
#include "kiss/KissFraming.h"
#include "live/AgwHeader.h"
#include "live/AgwRequest.h"
#include "model/Backoff.h"
#include "model/CalendarDateTime.h"

// orvanta-decode following a TNC over TCP through the faults a real modem
// shows: the script of a loopback server plays each one, and the decoded
// output and the recording must hold every frame once.

namespace orvanta {
namespace {

using namespace std::chrono_literals;
using test::Bytes;

// Waits between attempts short enough that no fault waits out the real
// back-off; the state lines still tell each as "1 s", rounded up.
constexpr Backoff kQuickWaits{10ms, 2, 80ms};
// Every live run in this file swaps the back-off for kQuickWaits through this set-up hook, so
// reconnects happen within milliseconds.
const test::DecoderSetUp kQuickly = [](cli::DecodeCommand& command) {
    command.SetReconnectWaits(kQuickWaits);
};
using test::LoopbackServer;
using test::TempDir;

// The marker sits in the 32-bit value at 30, which Beacons reads back as values[0]. Byte 45 is
// 0xC0, the KISS frame end, so every frame needs escaping on the wire and unescaping by the
// decoder.
Bytes BeaconFrame(int marker) {
    tools::BeaconBuilder b;
    b.Int32(30, marker);
    b.Byte(45, 0xC0);  // an escape in every beacon
    return Bytes(b.Frame().begin(), b.Frame().end());
}

struct Beacon {
    int Marker;
    std::string RxTime;
};

// Each JSON line gives its first value as the marker and its rx_time text, for comparing order and
// times between runs.
std::vector<Beacon> Beacons(const std::string& jsonl) {
    std::vector<Beacon> beacons;
    std::istringstream lines(jsonl);
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line);
        beacons.push_back({j["values"][0].get<int>(), j["rx_time"].get<std::string>()});
    }
    return beacons;
}

std::vector<int> Markers(const std::vector<Beacon>& beacons) {
    std::vector<int> markers;
    for (const Beacon& b : beacons) {
        markers.push_back(b.Marker);
    }
    return markers;
}

// Drops the fraction of a second and writes the date and time with a space between them. These
// texts are compared as strings against rx_time below.
std::string TimeText(std::chrono::system_clock::time_point t) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count();
    return CalendarDateTime::FromUnixSeconds(seconds).Text(' ');
}

// The frames of a KISS stream, unescaped.
std::vector<Bytes> Frames(std::span<const std::uint8_t> kiss) {
    // The 32 MiB limit lets the 10 MB frame of the last fault through. Finish hands over a frame
    // left without its closing 0xC0, which SendHalfThenReset relies on to get its half frame.
    test::FrameRecorder frames;
    KissFrameSplitter splitter(32 * 1024 * 1024);
    splitter.Start();
    splitter.Feed(kiss, frames);
    splitter.Finish(frames);
    return frames.Frames;
}

// The frames of a recording without the arrival stamps the decoder added.
std::vector<Bytes> RecordedFrames(const std::filesystem::path& recording) {
    const std::string text = TempDir::Read(recording);
    std::vector<Bytes> kept;
    for (const Bytes& f :
         Frames({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) {
        // A 9-byte frame starting 0x09 is taken as an arrival stamp and skipped. Every other frame
        // is compared with what the TNC side sent.
        if (!(f.size() == 9 && f[0] == 0x09)) {
            kept.push_back(f);
        }
    }
    return kept;
}

// One connection as the TNC sees it: for AGWPE the client's greeting is
// checked and answered before any frame flows.
class TncSide {
  public:
    TncSide(LoopbackServer& server, bool agw) : server_(server), agw_(agw) {}

    // Returns false only when accept fails. For AGWPE it reads 72 bytes, notes whether they equal
    // the expected greeting and answers with an 'R' message either way. A wrong greeting shows
    // only later, through GreetingSeen.
    bool Accept() {
        fd_ = server_.Accept();
        if (fd_ < 0 || !agw_) {
            return fd_ >= 0;
        }
        const Bytes greeting = LoopbackServer::Receive(fd_, 72);
        greetingSeen_ = greeting == AgwRequest::Greeting();
        Bytes answer = Message('R', {2, 0, 0, 0, 7, 0, 0, 0});
        LoopbackServer::Send(fd_, answer);
        return true;
    }
    // The frames as the protocol carries them; `bytesAtATime` sends one byte per write.
    void Send(const std::vector<Bytes>& frames, bool bytesAtATime = false) {
        // Each frame is noted in sent_ as it is encoded. With bytesAtATime every byte is its own
        // write, so frames and their escapes are split across reads.
        Bytes stream;
        for (const Bytes& f : frames) {
            const Bytes one = Encoded(f);
            stream.insert(stream.end(), one.begin(), one.end());
            sent_.push_back(f);
        }
        if (!bytesAtATime) {
            LoopbackServer::Send(fd_, stream);
            return;
        }
        for (std::uint8_t b : stream) {
            LoopbackServer::Send(fd_, std::span(&b, 1));
        }
    }
    // The first half of a frame, then a reset. A KISS frame cut off is kept
    // as it came; an AGWPE message cut off is no message.
    void SendHalfThenReset(const Bytes& frame) {
        // Half of the encoded bytes go out. For KISS the decoder keeps the cut frame, so that part
        // counts as sent. For AGWPE half a message is dropped, so nothing is added.
        const Bytes one = Encoded(frame);
        const auto half = std::span(one).first(one.size() / 2);
        LoopbackServer::Send(fd_, half);
        if (!agw_) {
            sent_.push_back(Frames(half).at(0));
        }
        // The pause gives the client time to read the half before the reset reaches it.
        std::this_thread::sleep_for(100ms);
        LoopbackServer::Reset(fd_);
    }
    void Close() { ::close(fd_); }
    // Waits for the client's next connection, which shows it has read all
    // of the last, then ends the run as Ctrl-C does; the connection stays a
    // moment, so the run ends by the interrupt, not by a TNC gone.
    void InterruptOnReturn() {
        // The accept proves the client came back after reading the last connection through. SIGINT
        // is raised in this process, where the run is going on. The 50 ms pause before close lets
        // the interrupt end the run, not the lost connection.
        const int fd = server_.Accept();
        std::raise(SIGINT);
        std::this_thread::sleep_for(50ms);
        if (fd >= 0) {
            ::close(fd);
        }
    }

    const std::vector<Bytes>& Sent() const { return sent_; }
    // True for KISS, which has no greeting to check.
    bool GreetingSeen() const { return !agw_ || greetingSeen_; }

  private:
    // Builds an AGWPE message: a header with the kind and the data length, then the data bytes
    // themselves.
    static Bytes Message(char kind, const Bytes& data) {
        AgwHeader h;
        h.DataKind = kind;
        h.DataLength = static_cast<std::uint32_t>(data.size());
        Bytes out;
        h.AppendTo(out);
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
    Bytes Encoded(const Bytes& frame) const {
        if (agw_) {
            return Message('K', frame);
        }
        Bytes out;
        tools::KissWriter::AppendFrame(out, frame);
        return out;
    }

    LoopbackServer& server_;
    bool agw_;
    int fd_ = -1;
    bool greetingSeen_ = false;
    std::vector<Bytes> sent_;
};

// The script runs on the server's thread and plays one fault. markers are the beacons expected in
// order, and told is a text that must appear on standard error.
struct Fault {
    const char* name;
    std::function<void(LoopbackServer&, TncSide&)> script;
    std::vector<int> markers;
    const char* told;  // a state line on standard error
};

// Lets gtest print a failing parameter by its fault name.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

const Fault kFaults[] = {
    {"refused_at_first",
     [](LoopbackServer& s, TncSide& tnc) {
         // The listener is closed before the run starts, so the first attempts are refused.
         // Listening resumes after 300 ms.
         std::this_thread::sleep_for(300ms);
         s.Listen();
         tnc.Accept();
         tnc.Send({BeaconFrame(1)});
         tnc.Close();
         tnc.InterruptOnReturn();
     },
     {1},
     "reconnecting in 1 s (Connection refused)"},
    {"closed_at_once",
     [](LoopbackServer&, TncSide& tnc) {
         // The first connection closes with no data. The beacons come only on the connection after
         // it.
         tnc.Accept();
         tnc.Close();
         tnc.Accept();
         tnc.Send({BeaconFrame(1), BeaconFrame(2)});
         tnc.Close();
         tnc.InterruptOnReturn();
     },
     {1, 2},
     "reconnecting in 1 s (closed by the TNC)"},
    {"reset_mid_frame",
     [](LoopbackServer&, TncSide& tnc) {
         // Beacon 2 is cut off and reset, then sent whole on the next connection. The cut half
         // must not show as a beacon, so marker 2 appears once.
         tnc.Accept();
         tnc.Send({BeaconFrame(1)});
         tnc.SendHalfThenReset(BeaconFrame(2));
         tnc.Accept();
         tnc.Send({BeaconFrame(2), BeaconFrame(3)});
         tnc.Close();
         tnc.InterruptOnReturn();
     },
     {1, 2, 3},
     "(Connection reset by peer)"},
    {"server_restart",
     [](LoopbackServer& s, TncSide& tnc) {
         tnc.Accept();
         tnc.Send({BeaconFrame(1), BeaconFrame(2)});
         // The listener goes before the connection closes, so the client's reconnects are refused
         // until Listen runs again 300 ms later.
         s.CloseListener();
         tnc.Close();
         std::this_thread::sleep_for(300ms);
         s.Listen();
         tnc.Accept();
         tnc.Send({BeaconFrame(3)});
         tnc.Close();
         tnc.InterruptOnReturn();
     },
     {1, 2, 3},
     "connected to 127.0.0.1:"},
    {"a_byte_at_a_time",
     [](LoopbackServer&, TncSide& tnc) {
         tnc.Accept();
         // The middle frame has command byte 0 followed by FEND and FESC in its data, so it needs
         // escape sequences. It decodes to no beacon, so only markers 1 and 2 are expected.
         tnc.Send({BeaconFrame(1), {0x00, 0xC0, 0xDB}, BeaconFrame(2)}, true);
         tnc.Close();
         tnc.InterruptOnReturn();
     },
     {1, 2},
     "closed by the TNC"},
    {"silence",
     [](LoopbackServer&, TncSide& tnc) {
         tnc.Accept();
         // A second of silence on an open connection must not end it or cause a reconnect.
         std::this_thread::sleep_for(1000ms);
         tnc.Send({BeaconFrame(1)});
         tnc.Close();
         tnc.InterruptOnReturn();
     },
     {1},
     "closed by the TNC"},
    {"a_10_MB_frame",
     [](LoopbackServer&, TncSide& tnc) {
         tnc.Accept();
         // The first byte 0x00 makes this a data frame of 10 MB. It must pass through without
         // costing the beacons on either side of it.
         Bytes big(10 * 1000 * 1000, 0x5A);
         big[0] = 0x00;
         tnc.Send({BeaconFrame(1), big, BeaconFrame(2)});
         tnc.Close();
         tnc.InterruptOnReturn();
     },
     {1, 2},
     "closed by the TNC"},
};

class TncFaultTest : public ::testing::TestWithParam<std::tuple<Fault, bool>> {};

TEST_P(TncFaultTest, EveryFrameIsDecodedAndRecordedOnce) {
    const auto& [fault, agw] = GetParam();
    TempDir dir;
    const auto recording = dir / "pass.kss";
    LoopbackServer server;
    TncSide tnc(server, agw);
    // Closed here, before Run, so the decoder's first connect is refused.
    if (fault.name == std::string("refused_at_first")) {
        server.CloseListener();
    }
    server.Run([&](LoopbackServer& s) { fault.script(s, tnc); });
    // Taken before the run starts, so it is a lower bound for every rx_time.
    const auto before = std::chrono::system_clock::now();
    const test::DecoderRun r =
        test::RunDecoder({"--format", "jsonl", agw ? "--agw" : "--kiss-tcp", server.Address(),
                          "--reconnect", "--recording", recording.string()},
                         nullptr, kQuickly);
    const std::string earliest = TimeText(before);
    const std::string latest = TimeText(std::chrono::system_clock::now());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(tnc.GreetingSeen());
    const std::vector<Beacon> shown = Beacons(r.out);
    EXPECT_EQ(Markers(shown), fault.markers) << r.err;
    EXPECT_NE(r.err.find(fault.told), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("orvanta-decode: connected to " + server.Address() + "\n"),
              std::string::npos)
        << r.err;
    // The last state line on standard error must be "disconnected".
    EXPECT_EQ(r.err.substr(r.err.rfind("orvanta-decode:")), "orvanta-decode: disconnected\n");
    for (const Beacon& b : shown) {
        // Stamped on arrival, to the second, in UTC.
        EXPECT_GE(b.RxTime, earliest) << b.Marker;
        EXPECT_LE(b.RxTime, latest) << b.Marker;
    }

    // The recording: every frame sent, and read again the same beacons.
    EXPECT_EQ(RecordedFrames(recording), tnc.Sent());
    // Reading the recording back must give the same markers and the same rx times, so the arrival
    // stamps are stored with the frames.
    const test::DecoderRun again = test::RunDecoder({"--format", "jsonl", recording.string()});
    const std::vector<Beacon> replayed = Beacons(again.out);
    ASSERT_EQ(replayed.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(replayed[i].Marker, shown[i].Marker);
        EXPECT_EQ(replayed[i].RxTime, shown[i].RxTime);
    }
}

// Each fault runs once over KISS and once over AGWPE. Test names end in _kiss or _agw.
INSTANTIATE_TEST_SUITE_P(Faults, TncFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kFaults), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_agw" : "_kiss");
                         });

// Without --reconnect, the TNC closing ends the run with status 0 and nothing on standard error.
TEST(TncInputTest, WithoutReconnectTheRunEndsWhenTheTncCloses) {
    for (const bool agw : {false, true}) {
        LoopbackServer server;
        TncSide tnc(server, agw);
        server.Run([&](LoopbackServer&) {
            tnc.Accept();
            tnc.Send({BeaconFrame(7)});
            tnc.Close();
        });
        const test::DecoderRun r =
            test::RunDecoder({"--format", "jsonl", agw ? "--agw" : "--kiss-tcp", server.Address()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "") << "no state lines without --reconnect";
        EXPECT_EQ(Markers(Beacons(r.out)), std::vector<int>{7});
    }
}

// A recording in a missing folder is reported, and both beacons are still decoded. The run ends
// with status 1.
TEST(TncInputTest, ARecordingThatCannotBeWrittenIsToldAndDecodingGoesOn) {
    TempDir dir;
    const std::string missing = (dir / "no-folder" / "pass.kss").string();
    LoopbackServer server;
    TncSide tnc(server, false);
    server.Run([&](LoopbackServer&) {
        tnc.Accept();
        tnc.Send({BeaconFrame(1), BeaconFrame(2)});
        tnc.Close();
    });
    const test::DecoderRun r = test::RunDecoder(
        {"--format", "jsonl", "--kiss-tcp", server.Address(), "--recording", missing});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Markers(Beacons(r.out)), (std::vector<int>{1, 2}));
    EXPECT_NE(r.err.find(missing + ": No such file or directory"), std::string::npos) << r.err;
}

TEST(TncInputTest, AStreamThatIsNoAgwIsReported) {
    LoopbackServer server;
    server.Run([](LoopbackServer& s) {
        const int fd = s.Accept();
        Bytes kiss;
        // A KISS frame padded with 0xC0 to 40 bytes is sent to a client expecting AGWPE. The
        // server then waits up to 2 s for the client to leave.
        tools::KissWriter::AppendFrame(kiss, BeaconFrame(1));
        kiss.resize(40, 0xC0);
        LoopbackServer::Send(fd, kiss);
        LoopbackServer::Receive(fd, 1000, 2s);  // until the client goes
        ::close(fd);
    });
    const test::DecoderRun r = test::RunDecoder({"--agw", server.Address()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(server.Address() + ": not an AGWPE stream"), std::string::npos) << r.err;
}

TEST(TncInputTest, LiveOptionsThatDoNotFitAreUsageErrors) {
    // Two TNC addresses at once, --reconnect with a log file, and --recording with a log file each
    // give status 2 and a usage text.
    const std::vector<std::vector<std::string>> cases = {
        {"--kiss-tcp", "127.0.0.1:1", "--agw", "127.0.0.1:2"},
        {"--reconnect", "pass.kss"},
        {"--recording", "out.kss", "pass.kss"},
    };
    for (const auto& args : cases) {
        const test::DecoderRun r = test::RunDecoder(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

}  // namespace
}  // namespace orvanta
