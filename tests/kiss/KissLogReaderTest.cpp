// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "BeaconBuilder.h"
#include "KissWriter.h"
#include "SampleLogGenerator.h"
#include "TestBytes.h"
#include "decode/BeaconDecoder.h"
#include "kiss/KissLogReader.h"
#include "kiss/ReadingReport.h"
#include "kiss/TimeStampRule.h"
#include "model/StampReader.h"
#include "model/UtcTime.h"

namespace orvanta {
namespace {

using test::Bytes;
namespace KissWriter = tools::KissWriter;

// Keeps each beacon's first data byte and reception time.
class BeaconRecorder : public BeaconSink {
  public:
    // Copies both arguments into owned storage so the frames and times can be checked after the
    // reader has finished.
    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view rx) override {
        Frames.emplace_back(frame.begin(), frame.end());
        RxTimes.emplace_back(rx);
    }
    std::vector<Bytes> Frames;
    std::vector<std::string> RxTimes;
};

// Builds a beacon-length frame whose only mark is the marker at builder position 30, which the
// tests read back as index 29 of the frame.
Bytes Beacon(std::uint8_t marker) {
    tools::BeaconBuilder b;
    b.Byte(30, marker);
    const auto& f = b.Frame();
    return Bytes(f.begin(), f.end());
}

// Wraps each frame in KISS framing, in the given order, into one log buffer.
Bytes Log(std::initializer_list<Bytes> frames) {
    Bytes log;
    for (const Bytes& f : frames) {
        KissWriter::AppendFrame(log, f);
    }
    return log;
}

// Runs a whole log through one reader in the Start, Feed, Finish order and returns only the
// reception time handed over with each beacon.
std::vector<std::string> RxTimesOf(const Bytes& log) {
    BeaconRecorder beacons;
    KissLogReader reader(beacons);
    reader.Start();
    reader.Feed(log);
    reader.Finish();
    return beacons.RxTimes;
}

// Each stamp frame is followed by one beacon, so the result is that beacon's reception time: the
// stamp text kept whole, trailing text included, or empty when the frame is not read as a stamp.
TEST(KissLogReaderTest, TimeStampFramesSetTheReceptionTime) {
    struct Case {
        const char* name;
        Bytes stamp;
        std::string expected;  // reception time of the beacon after it
    };
    const Case cases[] = {
        {"classic", KissWriter::TimeStampFrame("2018-05-29 11:04:50"), "2018-05-29 11:04:50"},
        {"after 2020", KissWriter::TimeStampFrame("2021-03-04 05:06:07"), "2021-03-04 05:06:07"},
        {"ISO T", KissWriter::TimeStampFrame("2021-03-04T05:06:07"), "2021-03-04T05:06:07"},
        {"longer text kept", KissWriter::TimeStampFrame("2019-01-02 03:04:05.123 UTC"),
         "2019-01-02 03:04:05.123 UTC"},
        {"any command byte", test::Concat({{0x07}, test::Text("2019-01-02 03:04:05")}),
         "2019-01-02 03:04:05"},
        {"short is no stamp", KissWriter::TimeStampFrame("2019-01-02 03:04:0"), ""},
        {"letters are no stamp", KissWriter::TimeStampFrame("2019-01-02 03:04:xx"), ""},
        {"201 alone is no stamp", KissWriter::TimeStampFrame("201 and more text here"), ""},
        {"stamp must begin at byte 2", KissWriter::TimeStampFrame(" 2019-01-02 03:04:05"), ""},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output, since the expected text is the same empty string
        // for all four rejected cases.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RxTimesOf(Log({c.stamp, Beacon(1)})), std::vector<std::string>{c.expected});
    }
}

// Binary stamps of other ground-station software: 0x09 and big-endian
// milliseconds since 1970, UTC.
Bytes BinaryStamp(std::uint64_t ms, std::uint8_t command = 0x09) {
    // Command byte first, then the eight bytes of ms from the highest down; for example 1 gives
    // 0x09, seven zero bytes, then 0x01.
    Bytes frame{command};
    for (int shift = 56; shift >= 0; shift -= 8) {
        frame.push_back(static_cast<std::uint8_t>(ms >> shift));
    }
    return frame;
}

TEST(KissLogReaderTest, BinaryTimeStampsAreReceptionTimesToo) {
    struct Case {
        Bytes stamp;
        std::string expected;
    };
    // One byte past the nine a binary stamp has, to show that the length must match exactly.
    Bytes tooLong = BinaryStamp(0);
    tooLong.push_back(0);
    // Milliseconds are dropped, not rounded: 1527591890999 is 11:04:50.999 and reads as 11:04:50.
    // The 0x19 case shows that only command 0x09 marks a binary stamp.
    const Case cases[] = {
        {BinaryStamp(0), "1970-01-01 00:00:00"},
        {BinaryStamp(1527591890999), "2018-05-29 11:04:50"},
        {BinaryStamp(1614834367000), "2021-03-04 05:06:07"},
        {BinaryStamp(951782400000), "2000-02-29 00:00:00"},
        {BinaryStamp(253402300799999), "9999-12-31 23:59:59"},
        {BinaryStamp(253402300800000), ""},  // year 10000 has no such text
        {BinaryStamp(1527591890000, 0x19), ""},
        {tooLong, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RxTimesOf(Log({c.stamp, Beacon(1)})), std::vector<std::string>{c.expected})
            << c.expected;
    }
}

// One byte of a good stamp replaced at a time by bytes beside the digits
// and separators, and by the same bytes with the top bit set: the stamp
// stays one exactly when the byte still fits its place.
TEST(KissLogReaderTest, EveryByteOfAStampIsChecked) {
    const std::string good = "2019-01-02 03:04:05";
    const std::uint8_t others[] = {'/',  '0',  '9',  ':',  '-',  ' ',  'T',  't',  0x00,
                                   0x3F, 0xB0, 0xB9, 0xAD, 0xBA, 0xA0, 0xD4, 0x70, 0x20 + 0x10};
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (std::uint8_t other : others) {
            Bytes frame = test::Concat({{0x00}, test::Text(good)});
            // The text starts after the command byte, so text offset at sits at frame index at
            // plus one.
            frame[1 + at] = other;
            // Digits fit at every offset except the separator places, so the digit test is the
            // default and the separator places replace it.
            bool fits = other >= '0' && other <= '9';
            // Offsets 4 and 7 are the date's dashes, 10 the gap between date and time, and 13 and
            // 16 the time's colons, counted in the text without the command byte.
            if (at == 4 || at == 7) {
                fits = other == '-';
            } else if (at == 10) {
                // Lowercase 't' is among the tried bytes and is expected not to fit here.
                fits = other == ' ' || other == 'T';
            } else if (at == 13 || at == 16) {
                fits = other == ':';
            }
            // The second argument is the frame's length; the whole frame is offered, one command
            // byte plus nineteen text bytes.
            EXPECT_EQ(TimeStampRule::IsTimeStamp(frame, frame.size()), fits)
                << at << " " << int{other};
        }
    }
}

TEST(KissLogReaderTest, BeaconsAreNeverTakenForTimeStamps) {
    // A beacon whose bytes read like a date stays a beacon and leaves the time alone.
    Bytes dated = Beacon(1);
    const std::string text = "2019-01-02 03:04:05";
    // Copying to index 1 puts the date exactly where a text stamp would sit after its command
    // byte.
    std::copy(text.begin(), text.end(), dated.begin() + 1);
    Bytes with201 = Beacon(2);
    // '201' is placed inside the beacon's bytes at indices 40 to 42.
    with201[40] = '2', with201[41] = '0', with201[42] = '1';
    const Bytes log = Log({KissWriter::TimeStampFrame("2018-05-29 11:04:50"), dated, with201});
    // Both beacons get the earlier TNC stamp's time, so neither beacon frame changed the reception
    // time.
    EXPECT_EQ(RxTimesOf(log),
              (std::vector<std::string>{"2018-05-29 11:04:50", "2018-05-29 11:04:50"}));
}

TEST(KissLogReaderTest, OnlyBeaconLengthFramesAreDecoded) {
    // One byte short of a beacon's length and one byte over it, placed around a good beacon.
    Bytes short186 = Beacon(1), long188 = Beacon(2);
    short186.pop_back();
    long188.push_back(0);
    BeaconRecorder beacons;
    KissLogReader reader(beacons);
    reader.Start();
    reader.Feed(Log({short186, Beacon(3), long188}));
    const ReadingReport report = reader.Finish();
    ASSERT_EQ(beacons.Frames.size(), 1u);
    // Only the middle frame, the one of exact length, reaches the sink; its marker shows which
    // frame it was.
    EXPECT_EQ(beacons.Frames[0][29], 3);
    EXPECT_EQ(report.Beacons, 1u);
    // The two off-length frames are counted as other frames, not dropped without a trace.
    EXPECT_EQ(report.OtherFrames, 2u);
}

TEST(KissLogReaderTest, ReceptionTimeCarriesOverFromFileToFile) {
    test::TempDir dir;
    const auto first = dir.Write(
        "a.kss", Log({Beacon(1), KissWriter::TimeStampFrame("2018-05-29 11:04:50"), Beacon(2)}));
    const auto second = dir.Write("b.kss", Log({Beacon(3)}));
    BeaconRecorder beacons;
    KissLogReader reader(beacons);
    // ReadFile is called without Start or Finish; the reception time set in a.kss survives into
    // b.kss, while the first beacon, before any stamp, gets an empty time.
    reader.ReadFile(first);
    reader.ReadFile(second);
    EXPECT_EQ(beacons.RxTimes,
              (std::vector<std::string>{"", "2018-05-29 11:04:50", "2018-05-29 11:04:50"}));
}

class GeneratedLogTest : public ::testing::TestWithParam<tools::SampleLogGenerator::Content> {};

TEST_P(GeneratedLogTest, ReadsBackBeaconForBeacon) {
    tools::SampleLogGenerator generator(3, GetParam());
    // The same seed and content make the same sequence, so the twin replays the beacons and times
    // the log should yield.
    tools::SampleLogGenerator twin(3, GetParam());
    const Bytes log = generator.Generate(500);
    BeaconRecorder beacons;
    KissLogReader reader(beacons);
    reader.Start();
    // Odd-sized pieces, so frames and escapes straddle the pieces' edges.
    for (std::size_t pos = 0; pos < log.size(); pos += 997) {
        // The last piece is whatever is left, so std::min keeps the span inside the log.
        reader.Feed({log.data() + pos, std::min<std::size_t>(997, log.size() - pos)});
    }
    const ReadingReport report = reader.Finish();
    ASSERT_EQ(beacons.Frames.size(), 500u);
    std::size_t withEscapes = 0;
    for (std::size_t i = 0; i < 500; ++i) {
        const auto expected = twin.NextBeacon();
        ASSERT_EQ(beacons.Frames[i], Bytes(expected.begin(), expected.end())) << i;
        ASSERT_EQ(beacons.RxTimes[i], twin.RxTimeText()) << i;
        // A beacon counts once if it holds either KISS special byte, 0xC0 or 0xDB: the sum of both
        // counts is compared to zero and the bool adds 0 or 1.
        withEscapes += std::count(expected.begin(), expected.end(), 0xC0) +
                           std::count(expected.begin(), expected.end(), 0xDB) >
                       0;
    }
    EXPECT_GT(withEscapes, 100u) << "the sample logs are meant to exercise the escapes";
    // The generated log carries as many stamps as beacons.
    EXPECT_EQ(report.TimeStamps, 500u);
    // Escapes split across pieces must still decode as escapes, so none may count as unexpected.
    EXPECT_EQ(report.Framing.UnexpectedEscapes, 0u);
}

INSTANTIATE_TEST_SUITE_P(KissLogReaderTest, GeneratedLogTest,
                         ::testing::Values(tools::SampleLogGenerator::Content::Drifting,
                                           tools::SampleLogGenerator::Content::Random),
                         [](const auto& info) {
                             // Gives each instance a readable suffix in the test name.
                             return info.param == tools::SampleLogGenerator::Content::Random
                                        ? "RandomContent"
                                        : "DriftingContent";
                         });

TEST(KissLogReaderTest, FilesThatCannotBeReadNameTheFileAndTheReason) {
    test::TempDir dir;
    BeaconRecorder beacons;
    KissLogReader reader(beacons);
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::string unreadable = dir.Write("locked.kss", Bytes{0xC0});
    ::chmod(unreadable.c_str(), 0);
    std::vector<Case> cases = {{(dir / "missing.kss").string(), "No such file or directory"},
                               {dir.Path().string(), "Is a directory"}};
    if (::geteuid() != 0) {  // root reads any file
        cases.push_back({unreadable, "Permission denied"});
    }
    // The same reader is reused after each throw, and the empty file below still reads, so a
    // failed file leaves the reader able to go on.
    for (const Case& c : cases) {
        try {
            reader.ReadFile(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.Path(), c.path);
            // The reason is the system's error text, checked word for word.
            EXPECT_EQ(e.Reason(), c.reason);
        }
    }
    // An empty file is no error: it reads as zero bytes and zero frames.
    const ReadingReport empty = reader.ReadFile(dir.Write("empty.kss", Bytes{}));
    EXPECT_EQ(empty.Framing.Bytes, 0u);
    EXPECT_EQ(empty.Framing.Frames, 0u);
}

// Stamps read one after another, the day remembered from each to the next,
// read exactly as each one alone: across midnight, a month's end, a
// readable date followed by an unreadable one or a broken time on the same
// day, and the day before an unreadable stamp still known after it.
TEST(StampReaderTest, ReadsEachStampAsItsOwnText) {
    // Among the stamps are impossible dates, hours and seconds, missing or extra parts and an
    // empty text; whatever the stateless parse makes of each, the reader carrying the day along
    // must agree.
    const char* sequence[] = {
        "2018-05-30 11:05:01",     "2018-05-30 11:05:13.25", "2018-05-30T23:59:60",
        "2018-05-31 00:00:00",     "2018-02-31 00:00:00",    "2018-05-31 24:00:00",
        "2018-05-31 12:00",        "2018-05-31 12:00:00 Z",  "2018-05-31 12:00:00.",
        "2018-05-3x 12:00:00",     "2018-05-31 12:00:01",    "2018-06-01 00:00:00.123456789",
        "2018-06-01 00:00:00.999", "2016-02-29 08:00:00",    "2017-02-29 08:00:00",
        "1969-12-31 23:59:59",     "1970-01-01_00:00:00",    "",
        "2018-05-31 23:60:00",     "2018-05-31 12:00:61",    "2018-05-31 12-00-00",
        "2018-05-31 12:00:00x",    "2018-05-31 09:08:07",
    };
    StampReader reader;
    for (const char* text : sequence) {
        // UtcTime::ParseStampMs is the reference; one reader serves the whole sequence, so any day
        // it remembers could leak into a later result.
        EXPECT_EQ(reader.ParseMs(text), UtcTime::ParseStampMs(text)) << text;
    }
}

}  // namespace
}  // namespace orvanta
