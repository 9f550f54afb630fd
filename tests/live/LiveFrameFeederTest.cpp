// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "BeaconBuilder.h"
#include "KissWriter.h"
#include "TestBytes.h"
#include "kiss/KissLogReader.h"
#include "live/AgwHeader.h"
#include "live/ArrivalStamp.h"
#include "live/LiveFrameFeeder.h"
#include "live/RecordingWriter.h"

namespace orvanta {
namespace {

using namespace std::chrono;
using test::Bytes;
using test::TempDir;
namespace KissWriter = tools::KissWriter;

// A beacon as shown: its marker byte at index 29 and the reception text it was given.
struct Beacon {
    std::uint8_t Marker;
    std::string RxTime;
    bool operator==(const Beacon&) const = default;
};

class BeaconList : public BeaconSink {
  public:
    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view rx) override {
        Beacons.push_back({frame[29], std::string(rx)});
    }
    std::vector<Beacon> Beacons;
};

Bytes BeaconFrame(std::uint8_t marker) {
    tools::BeaconBuilder b;
    b.Byte(30, marker);
    b.Byte(40, 0xC0);  // an escape in every beacon
    return Bytes(b.Frame().begin(), b.Frame().end());
}

Bytes Kiss(std::initializer_list<Bytes> frames) {
    Bytes out;
    for (const Bytes& f : frames) {
        KissWriter::AppendFrame(out, f);
    }
    return out;
}

// Wraps one frame in an AGWPE header whose kind and length are the only fields set.
Bytes AgwFrame(const Bytes& kissFrame, char kind = 'K') {
    AgwHeader h;
    h.DataKind = kind;
    h.DataLength = static_cast<std::uint32_t>(kissFrame.size());
    Bytes out;
    h.AppendTo(out);
    out.insert(out.end(), kissFrame.begin(), kissFrame.end());
    return out;
}

// The bytes of the arrival stamp frame the feeder writes for time t, used to build the expected
// recording.
Bytes Stamp(system_clock::time_point t) {
    const auto s = ArrivalStamp::For(t);
    return Bytes(s.begin(), s.end());
}

// kFirst is 10:42:07.250 and kLater is 65 s on, 10:43:12.250; the shown times drop the 250 ms.
const system_clock::time_point kFirst = sys_days{2026y / 12 / 13} + 10h + 42min + 7s + 250ms;
const system_clock::time_point kLater = kFirst + 65s;
const Bytes kOther = {0x00, 0x82, 0xA0, 0x03};
// A TNC's own text stamp; once it is seen, the feeder stops writing arrival stamps.
const Bytes kTncText = KissWriter::TimeStampFrame("2018-05-29 11:04:50");

// Feeds the bytes in pieces of `piece`, all with the same arrival time.
void FeedInPieces(LiveFrameFeeder& feeder, const Bytes& bytes, std::size_t piece,
                  system_clock::time_point arrival) {
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        feeder.Feed(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)), arrival);
    }
}

// Reads a finished recording back as a log file, to check that it yields the same beacons.
std::vector<Beacon> ReadAgain(const std::filesystem::path& recording) {
    BeaconList again;
    KissLogReader reader(again);
    reader.ReadFile(recording);
    return again.Beacons;
}

TEST(LiveFrameFeederTest, StampsArrivalsUntilTheTncStampsAndRecordsWhatItShows) {
    for (const LiveProtocol protocol : {LiveProtocol::KissTcp, LiveProtocol::Agwpe}) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{4096}}) {
            TempDir dir;
            RecordingWriter recording(dir / "live.kss");
            BeaconList shown;
            KissLogReader reader(shown);
            reader.Start();
            LiveFrameFeeder feeder(protocol, reader, &recording);
            const bool agw = protocol == LiveProtocol::Agwpe;
            // A KISS TCP server needs no answer; an AGWPE one counts as answered only after its
            // 'R' reply, which is fed below.
            EXPECT_EQ(feeder.ServerAnswered(), !agw);
            // Encodes each frame for the protocol under test, then feeds them all in the current
            // piece size.
            const auto send = [&](std::initializer_list<Bytes> frames, auto arrival) {
                Bytes bytes;
                for (const Bytes& f : frames) {
                    const Bytes one = agw ? AgwFrame(f) : Kiss({f});
                    bytes.insert(bytes.end(), one.begin(), one.end());
                }
                FeedInPieces(feeder, bytes, piece, arrival);
            };
            if (agw) {
                FeedInPieces(feeder, AgwFrame({2, 0, 0, 0, 7, 0, 0, 0}, 'R'), piece, kFirst);
            }
            EXPECT_TRUE(feeder.ServerAnswered());
            send({BeaconFrame(1), kOther}, kFirst);
            send({BeaconFrame(2)}, kLater);
            // The TNC stamp comes before beacons 3 and 4, so they take its time and not kLater
            // plus 1 s.
            send({kTncText, BeaconFrame(3), BeaconFrame(4)}, kLater + 1s);
            recording.Close();
            reader.Finish();

            const std::vector<Beacon> expected = {{1, "2026-12-13 10:42:07"},
                                                  {2, "2026-12-13 10:43:12"},
                                                  {3, "2018-05-29 11:04:50"},
                                                  {4, "2018-05-29 11:04:50"}};
            EXPECT_EQ(shown.Beacons, expected);
            EXPECT_EQ(ReadAgain(dir / "live.kss"), expected) << "the recording read again";
            // An arrival stamp precedes each frame, kOther included, until the TNC stamp; after
            // it, frames are written as they came. The recording is KISS for both protocols, and
            // the AGWPE 'R' reply is not in it.
            const Bytes written =
                Kiss({Stamp(kFirst), BeaconFrame(1), Stamp(kFirst), kOther, Stamp(kLater),
                      BeaconFrame(2), kTncText, BeaconFrame(3), BeaconFrame(4)});
            EXPECT_EQ(TempDir::Read(dir / "live.kss"), std::string(written.begin(), written.end()));
            // Six frames: beacon 1, kOther, beacon 2, the TNC stamp, then beacons 3 and 4; the
            // first three got arrival stamps.
            EXPECT_EQ(feeder.Frames(), 6u);
            EXPECT_EQ(feeder.ArrivalStamps(), 3u);
        }
    }
}

TEST(LiveFrameFeederTest, ANewConnectionIsStampedAgainAndGetsACutFrameAsItCame) {
    BeaconList shown;
    KissLogReader reader(shown);
    reader.Start();
    TempDir dir;
    RecordingWriter recording(dir / "live.kss");
    LiveFrameFeeder feeder(LiveProtocol::KissTcp, reader, &recording);
    const Bytes first = Kiss({kTncText, BeaconFrame(1)});
    // A frame that was begun but never closed when the connection ends.
    const Bytes cut = {0xC0, 0x00, 0x11, 0x22};
    feeder.Feed(test::Concat({first, cut}), kFirst);
    // The cut frame's bytes reach the recording as a frame of their own, ahead of the new
    // connection's output; they are not a beacon, so nothing is shown for them.
    feeder.EndConnection(kFirst);
    // A new connection forgets the TNC stamp, so beacon 2 is stamped with its arrival time,
    // kLater.
    feeder.StartConnection();
    feeder.Feed(Kiss({BeaconFrame(2)}), kLater);
    recording.Close();
    const std::vector<Beacon> expected = {{1, "2018-05-29 11:04:50"}, {2, "2026-12-13 10:43:12"}};
    EXPECT_EQ(shown.Beacons, expected);
    const Bytes written =
        Kiss({kTncText, BeaconFrame(1), {0x00, 0x11, 0x22}, Stamp(kLater), BeaconFrame(2)});
    EXPECT_EQ(TempDir::Read(dir / "live.kss"), std::string(written.begin(), written.end()));
}

TEST(LiveFrameFeederTest, AFailedRecordingIsToldOnceAndDecodingGoesOn) {
    BeaconList shown;
    KissLogReader reader(shown);
    reader.Start();
    // Every write to /dev/full fails with no space left on the device.
    RecordingWriter full("/dev/full");
    LiveFrameFeeder feeder(LiveProtocol::KissTcp, reader, &full);
    feeder.Feed(Kiss({BeaconFrame(1)}), kFirst);
    // The first failure is handed out once; later feeds and ticks do not raise it again.
    const auto error = feeder.TakeRecordingError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Path(), "/dev/full");
    EXPECT_EQ(error->Reason(), "No space left on device");
    feeder.Feed(Kiss({BeaconFrame(2)}), kLater);
    feeder.Tick();
    EXPECT_FALSE(feeder.TakeRecordingError().has_value());
    // Both beacons are shown although neither was recorded.
    EXPECT_EQ(shown.Beacons.size(), 2u);
}

TEST(LiveFrameFeederTest, AnAgwStreamOutOfStepIsReported) {
    BeaconList shown;
    KissLogReader reader(shown);
    reader.Start();
    LiveFrameFeeder feeder(LiveProtocol::Agwpe, reader);
    EXPECT_EQ(feeder.Greeting().size(), 72u);
    // KISS bytes sent to an AGWPE feeder break the stream, and nothing is decoded.
    feeder.Feed(Kiss({BeaconFrame(1)}), kFirst);
    EXPECT_NE(feeder.StreamError().find("not an AGWPE stream"), std::string::npos);
    EXPECT_TRUE(shown.Beacons.empty());
    // Starting a new connection clears the stream error.
    feeder.StartConnection();
    EXPECT_TRUE(feeder.StreamError().empty());
    // Only the AGWPE feeder sends a greeting.
    EXPECT_TRUE(LiveFrameFeeder(LiveProtocol::KissTcp, reader).Greeting().empty());
}

}  // namespace
}  // namespace orvanta
