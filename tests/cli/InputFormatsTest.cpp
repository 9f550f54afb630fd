// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

#include "BeaconBuilder.h"
#include "DecoderRun.h"
#include "KissWriter.h"
#include "SampleLogGenerator.h"
#include "SatnogsExportWriter.h"
#include "TestBytes.h"
#include "formats/BeaconMerger.h"
#include "formats/FrameListReader.h"
#include "formats/HexText.h"
#include "formats/InputFormatDetector.h"
#include "formats/InputFormats.h"
#include "formats/ReadingSummary.h"
#include "model/UtcTime.h"

namespace orvanta {
namespace {

using nlohmann::json;
using test::Bytes;
using test::RunDecoder;
namespace SatnogsExportWriter = tools::SatnogsExportWriter;

// Splits decoder output into one parsed JSON value per line; a line that is not JSON makes
// json::parse throw, which fails the test.
std::vector<json> JsonLines(const std::string& text) {
    std::vector<json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(json::parse(line));
    }
    return lines;
}

// The same generated pass as a KISS log, a station export and an API answer.
class StationListsTest : public ::testing::Test {
  protected:
    static constexpr int kBeacons = 70;  // more than one pass

    // Both generators get the same argument 31, and the tests rely on that giving the same pass.
    // The KISS log comes from log, and the two station lists are built beacon by beacon from
    // lists.
    void SetUp() override {
        tools::SampleLogGenerator log(31), lists(31);
        kiss_ = dir_.Write("pass.kss", log.Generate(kBeacons));
        std::string csv;
        std::vector<std::string> items;
        for (int i = 0; i < kBeacons; ++i) {
            const auto beacon = lists.NextBeacon();
            // Each beacon goes into both lists with the same receive time. The CSV line names the
            // observer "ORV1-JN61" and the JSON item "ORV1", so each decoded line must show
            // exactly one observer.
            csv += SatnogsExportWriter::CsvLine(lists.RxTimeText(), beacon, "ORV1-JN61");
            items.push_back(SatnogsExportWriter::JsonItem(lists.RxTimeText(), beacon, "ORV1"));
        }
        csv_ = dir_.Write("export.csv", test::Text(csv));
        json_ = dir_.Write("answer.json", test::Text(SatnogsExportWriter::JsonAnswer(items)));
    }

    test::TempDir dir_;
    std::string kiss_, csv_, json_;
};

// The KISS log's JSON lines are the reference. Each export must give the same number of records,
// in the same order, with equal values for every key listed below.
TEST_F(StationListsTest, ExportsDecodeToTheSameValuesAsTheKissLog) {
    const auto kiss = RunDecoder({"-f", "jsonl", kiss_});
    ASSERT_EQ(kiss.status, 0) << kiss.err;
    const auto expected = JsonLines(kiss.out);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kBeacons));
    // Both list files run through the same checks; the file name is printed with any failure to
    // tell them apart.
    for (const std::string& list : {csv_, json_}) {
        const auto run = RunDecoder({"-f", "jsonl", list});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto lines = JsonLines(run.out);
        ASSERT_EQ(lines.size(), expected.size()) << list;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (const char* key : {"record", "address", "obc_seconds", "obc_time", "rx_time",
                                    "rx_time_utc", "values"}) {
                EXPECT_EQ(lines[i][key], expected[i][key]) << list << " record " << i + 1 << key;
            }
            EXPECT_EQ(lines[i]["observers"].size(), 1u);
        }
    }
}

TEST_F(StationListsTest, TheFormatIsToldFromTheContentAndStated) {
    struct Case {
        std::string file;
        std::vector<std::string> options;
        const char* stated;
    };
    const Case cases[] = {
        {kiss_, {}, "kiss (detected from the content), "},
        {csv_, {}, "satnogs-csv (detected from the content), 70 lines, 70 frames (70 beacons"},
        {json_, {}, "satnogs-json (detected from the content), 70 items, 70 frames (70 beacons"},
        {csv_,
         {"--input-format", "hex"},
         "hex, 70 lines, 0 frames (0 beacons, 0 other frames), 70 bad lines (line 1: not hex "
         "bytes; line 2"},
        {json_, {"--input-format", "satnogs-json"}, "satnogs-json, 70 items"},
        // a device is read as the stream it is, never looked at ahead
        {"/dev/null", {}, "kiss (standard for streams), 0 bytes"},
        {"/dev/null", {"--input-format", "kiss"}, "kiss, 0 bytes"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        // The case's own options come first, then the common ones, with the file last.
        args.insert(args.end(), {"--stats", "-f", "csv", c.file});
        const auto run = RunDecoder(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find(c.file + ": " + c.stated), std::string::npos) << run.err;
    }
}

// A pipe named on the command line is read as KISS without a look at its
// content, and said to be so.
TEST_F(StationListsTest, APipeIsReadAsKissAndSaidToBeSo) {
    // Opening a FIFO blocks until its other end is opened. The writer therefore copies the KISS
    // log into the pipe on its own thread while the decoder reads it, and join waits for that copy
    // to end.
    const std::string pipe = (dir_.Path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] {
        std::ofstream(pipe, std::ios::binary) << std::ifstream(kiss_, std::ios::binary).rdbuf();
    });
    const auto run = RunDecoder({"--stats", "-f", "jsonl", pipe});
    writer.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(pipe + ": kiss (standard for streams), "), std::string::npos) << run.err;
    EXPECT_EQ(JsonLines(run.out).size(), static_cast<std::size_t>(kBeacons));
}

TEST_F(StationListsTest, MergingKeepsOneBeaconPerFrameWithEveryObserver) {
    // A second station's export of the same pass, each frame heard 1.5 s later.
    tools::SampleLogGenerator lists(31);
    std::string later;
    for (int i = 0; i < kBeacons; ++i) {
        const auto beacon = lists.NextBeacon();
        // ParseMs returns an optional that is dereferenced here, since the generator's times are
        // expected to parse. Adding 1500 ms gives the second station's receive time.
        const auto ms = *UtcTime::ParseMs(lists.RxTimeText()) + 1500;
        later +=
            SatnogsExportWriter::CsvLine(UtcTime::IsoMsText(ms).substr(0, 23), beacon, "ORV2-JN62");
    }
    const std::string second = dir_.Write("second.csv", test::Text(later));
    // The later station's file is named first. The merged beacon must still carry the earlier
    // reception's time and list both observers.
    const auto run = RunDecoder({"--merge", "--stats", "-f", "jsonl", second, csv_});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kBeacons));
    const auto kiss = JsonLines(RunDecoder({"-f", "jsonl", kiss_}).out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["rx_time_utc"], kiss[i]["rx_time_utc"]);  // the earlier station's
        EXPECT_EQ(lines[i]["observers"], json({"ORV1-JN61", "ORV2-JN62"}));
        EXPECT_EQ(lines[i]["values"], kiss[i]["values"]);
    }
    EXPECT_NE(run.err.find("merged: 70 repeated frames into 70 beacons"), std::string::npos);
    // Without --merge nothing is joined, and the two files give 70 + 70 = 140 lines.
    EXPECT_EQ(JsonLines(RunDecoder({"-f", "jsonl", second, csv_}).out).size(), 140u);
}

// Collects what the frame list reader hands on.
class Received : public BeaconSink {
  public:
    // A plain beacon is recorded as a reception with no time and no observers, so both callbacks
    // fill the four vectors in step.
    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view text) override {
        OnReceivedBeacon(frame, Reception{text, std::nullopt, {}});
    }
    void OnReceivedBeacon(std::span<const std::uint8_t> frame, const Reception& rx) override {
        Frames.emplace_back(frame.begin(), frame.end());
        Texts.emplace_back(rx.Text);
        Times.push_back(rx.UnixMs);
        Observers.emplace_back(rx.Observers.begin(), rx.Observers.end());
    }
    std::vector<Bytes> Frames;
    std::vector<std::string> Texts;
    std::vector<std::optional<std::int64_t>> Times;
    std::vector<std::vector<std::string>> Observers;
};

// The 20 characters skipped are the 19-character time text and the bar after it. The 372 hex
// digits kept are the 186 bytes of the built frame.
std::string BeaconHex(std::uint8_t marker) {
    tools::BeaconBuilder b;
    b.Byte(30, marker);
    return SatnogsExportWriter::CsvLine("2024-03-10 09:53:03", b.Frame(), "").substr(20, 372);
}

TEST(FrameListReaderTest, BadLinesAreCountedAndNamedButNeverStopTheReading) {
    struct Case {
        InputFormat format;
        std::string text;
        std::uint64_t beacons, other, bad;
        std::vector<std::uint64_t> badLines;
    };
    const std::string b = BeaconHex(1);
    const Case cases[] = {
        {InputFormat::SatnogsCsv,
         "2024-03-10 09:53:03|" + b + "\r\n\n" + "2024-03-10 09:53:03\n" +  // no frame
             "2024-13-10 09:53:03|" + b + "\n" +                            // no such month
             "2024-03-10 09:53:04|" + b + "0\n" +                           // odd digits
             "2024-03-10 09:53:05|00 11 22|obs\n" + "2024-03-10 09:53:06|" + b + "\n",
         2,
         1,
         3,
         {3, 4, 5}},
        {InputFormat::Hex, "x|" + b + "\n" + "0g\n\n  \n" + "00 11\n", 1, 1, 1, {2}},
        {InputFormat::SatnogsJson,
         "[{\"frame\": \"" + b + "\", \"timestamp\": \"2021-01-05T22:28:09Z\"}, 3, " +
             "{\"frame\": \"0\"}, {\"frame\": \"00\", \"timestamp\": \"yesterday\"}, " +
             "{\"frame\": \"0011\"}]",
         1,
         1,
         3,
         {2, 3, 4}},
        // cut short after a whole item, which stands
        {InputFormat::SatnogsJson, "{\"results\": [\n{\"frame\": \"" + b + "\"}\n", 1, 0, 1, {2}},
        {InputFormat::SatnogsJson, "{\"count\": 0}", 0, 0, 1, {1}},
        {InputFormat::SatnogsJson, "[2024e2024]", 0, 0, 1, {1}},  // beyond a double
    };
    // A bad line never ends the reading, so the counts cover every line after it as well.
    for (const Case& c : cases) {
        Received sink;
        FrameListReader reader(sink);
        const TextReadingReport report = reader.Read(c.text, c.format);
        EXPECT_EQ(report.Beacons, c.beacons) << c.text;
        EXPECT_EQ(report.OtherFrames, c.other) << c.text;
        EXPECT_EQ(report.BadLineCount, c.bad) << c.text;
        std::vector<std::uint64_t> lines;
        for (const auto& bad : report.FirstBadLines) {
            lines.push_back(bad.Line);
        }
        EXPECT_EQ(lines, c.badLines) << c.text;
        // Only beacons reach the sink; other frames are counted in the report but not handed on.
        EXPECT_EQ(sink.Frames.size(), c.beacons);
    }
}

// Three readers' outputs land in one sink, in call order: CSV, then JSON, then hex.
TEST(FrameListReaderTest, ABeaconGetsACommandByteItsTimeAndItsObserver) {
    Received sink;
    FrameListReader reader(sink);
    // The third CSV field is empty and the fourth names the observer. The time's .250 is dropped
    // from the text but kept in the milliseconds.
    reader.Read("2024-03-10 09:53:03.250|" + BeaconHex(7) + "||CALL-GRID\n",
                InputFormat::SatnogsCsv);
    reader.Read("[{\"frame\": \"" + BeaconHex(8) + "\", \"station_id\": 12}]",
                InputFormat::SatnogsJson);
    reader.Read(BeaconHex(9), InputFormat::Hex);
    ASSERT_EQ(sink.Frames.size(), 3u);
    // The 186 hex bytes read as 187, with a leading command byte of 0 that shifts the built bytes
    // up by one.
    EXPECT_EQ(sink.Frames[0].size(), 187u);
    EXPECT_EQ(sink.Frames[0][0], 0);
    EXPECT_EQ(sink.Frames[0][29], 7);
    EXPECT_EQ(sink.Texts, (std::vector<std::string>{"2024-03-10 09:53:03", "", ""}));
    // 1710064383 seconds times 1000, plus the 250 ms in the CSV time.
    EXPECT_EQ(sink.Times[0], 1710064383250);
    EXPECT_EQ(sink.Times[1], std::nullopt);
    EXPECT_EQ(sink.Observers[0], std::vector<std::string>{"CALL-GRID"});
    // A JSON item without a timestamp has neither text nor time. Its numeric station_id becomes
    // the observer "station 12", while a hex line gives no observer.
    EXPECT_EQ(sink.Observers[1], std::vector<std::string>{"station 12"});
    EXPECT_TRUE(sink.Observers[2].empty());
}

TEST(FrameListReaderTest, DetectionLooksAtTheContentOnly) {
    struct Case {
        std::string head;
        InputFormat expected;
    };
    // A leading 0xC0 or empty content means KISS. Leading white space is skipped before a JSON
    // bracket or brace, and before hex bytes. A line counts as CSV only when a valid time comes
    // before the bar, so "station 7|..." stays hex. Text that is neither, or hex followed by a
    // control byte, falls back to KISS.
    const Case cases[] = {
        {"\xC0\x00"
         "2024-03-10 09:53:03\xC0",
         InputFormat::Kiss},
        {"", InputFormat::Kiss},
        {"  \n[{\"frame\": \"00\"}]", InputFormat::SatnogsJson},
        {"{\"results\": []}", InputFormat::SatnogsJson},
        {"\n2024-03-10 09:53:03|848A82\n", InputFormat::SatnogsCsv},
        {"2024-03-10T09:53:03Z|848a82", InputFormat::SatnogsCsv},
        {"84 8A 82\r\n", InputFormat::Hex},
        {"station 7|848A82\n", InputFormat::Hex},
        {"hello world\n", InputFormat::Kiss},
        {"848A82\x01", InputFormat::Kiss},
        {" \r\n\t\r\n84 8A 82", InputFormat::Hex},
        {"[|00\n", InputFormat::SatnogsJson},  // JSON, however its first line ends
    };
    for (const Case& c : cases) {
        const Bytes head = test::Text(c.head);
        EXPECT_EQ(InputFormatDetector::Detect(head), c.expected) << c.head;
    }
}

// A format is one entry of the table: its name, its help and its reader
// reach the command line's choices, --help and the reading report.
TEST(InputFormatsTest, EachFormatIsOneEntryTheCommandLineOffers) {
    test::TempDir dir;
    const std::string empty = dir.Write("empty", Bytes{});
    const std::string help = RunDecoder({"--help"}).out;
    const std::string usage = RunDecoder({"--input-format", "xml", empty}).err;
    EXPECT_NE(usage.find("[--input-format auto|kiss|satnogs-csv|hex|satnogs-json]"),
              std::string::npos)
        << usage;
    std::set<std::string_view> names;
    for (const InputFormatEntry& entry : InputFormats::All()) {
        EXPECT_TRUE(names.insert(entry.Name).second) << entry.Name;
        EXPECT_EQ(&InputFormats::Of(entry.Format), &entry);
        EXPECT_EQ(InputFormats::Named(entry.Name), &entry);
        EXPECT_NE(help.find(std::string(entry.Name) + " (" + std::string(entry.Help) + ")"),
                  std::string::npos)
            << entry.Name;
        // Reading an empty file must succeed under every format. Only entries with a reader are
        // checked for their name in the report.
        const auto run = RunDecoder({"--stats", "--input-format", std::string(entry.Name), empty});
        EXPECT_EQ(run.status, 0) << entry.Name << ": " << run.err;
        if (entry.Read != nullptr) {
            EXPECT_NE(run.err.find(": " + std::string(entry.Name) + ", "), std::string::npos)
                << run.err;
        }
    }
    EXPECT_EQ(InputFormats::Named("xml"), nullptr);
    // JSON lists count places as items rather than lines, which the reading summary relies on.
    EXPECT_EQ(InputFormats::Of(InputFormat::SatnogsJson).Place, ListPlace::Item);
}

TEST(FrameListReaderTest, HexTextAndTimes) {
    // An odd number of digits, a byte split by a space as in "0 a", or white space alone all give
    // no bytes. Bytes may be separated by spaces or tabs in any letter case.
    EXPECT_EQ(HexText::Bytes("0aFf 10\t2"), std::nullopt);
    EXPECT_EQ(HexText::Bytes("0aFf 10\t20"), (std::vector<std::uint8_t>{0x0A, 0xFF, 0x10, 0x20}));
    EXPECT_EQ(HexText::Bytes("0 a"), std::nullopt);
    EXPECT_EQ(HexText::Bytes("  "), std::nullopt);
    struct Case {
        const char* text;
        std::optional<std::int64_t> ms;
    };
    // Both "T…Z" and space-separated forms parse. Fractions past milliseconds are cut rather than
    // rounded, so .123456 gives 123. One millisecond before the epoch is -1. An impossible date, a
    // UTC offset, a bare dot or missing seconds give no value.
    const Case cases[] = {
        {"1970-01-01 00:00:00", 0},
        {"2021-01-05T22:28:09Z", 1609885689000},
        {"2021-01-05T22:28:09.5Z", 1609885689500},
        {"2021-01-05 22:28:09.123456", 1609885689123},
        {"1969-12-31 23:59:59.999", -1},
        {"2021-02-29 00:00:00", std::nullopt},
        {"2021-01-05 22:28:09+01:00", std::nullopt},
        {"2021-01-05 22:28:09.", std::nullopt},
        {"2021-01-05 22:28", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtcTime::ParseMs(c.text), c.ms) << c.text;
    }
    EXPECT_EQ(UtcTime::IsoMsText(1609885689123), "2021-01-05T22:28:09.123Z");
    // Negative instants format as the moment before the epoch rather than with a minus sign.
    EXPECT_EQ(UtcTime::IsoMsText(-1), "1969-12-31T23:59:59.999Z");
}

TEST(BeaconMergerTest, OnlyTheSameFrameWithinAMinuteIsMerged) {
    tools::BeaconBuilder builder;
    const auto frame = builder.Byte(30, 1).Frame();
    const auto other = builder.Byte(30, 2).Frame();
    const std::string a[] = {"A"}, b[] = {"B"}, c[] = {"C"};
    BeaconMerger merger;
    // SetSource names the file whose receptions follow, and Replay reports each source to its
    // callback once, in order.
    merger.SetSource("one");
    merger.OnReceivedBeacon(frame, {"t1", 100000, a});
    merger.OnReceivedBeacon(other, {"t2", 100000, a});
    merger.SetSource("two");
    // This reception is 60 s before t1 and joins it, and the beacon takes the earlier text t0. Its
    // observer B is appended after A.
    merger.OnReceivedBeacon(frame, {"t0", 40000, b});       // 60 s earlier: the same beacon
    merger.OnReceivedBeacon(frame, {"t3", 160001, c});      // past the minute of the earliest
    merger.OnReceivedBeacon(frame, {"", std::nullopt, c});  // no time: cannot be matched
    Received out;
    std::vector<std::string> sources;
    // Beacons come out in the order their first reception was read: t0 replaces t1 at the front,
    // followed by t2, t3 and the untimed one.
    merger.Replay(out, [&](const std::string& s) { sources.push_back(s); });
    EXPECT_EQ(merger.Merged(), 1u);
    EXPECT_EQ(out.Texts, (std::vector<std::string>{"t0", "t2", "t3", ""}));
    EXPECT_EQ(out.Observers[0], (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(sources, (std::vector<std::string>{"one", "two"}));
}

// One reception: the frame (any length: a satellite's definition decides
// which frames are beacons), seconds from a start, and who heard it.
struct Heard {
    // Frames are compared whole, so frames of different length or content never merge.
    Bytes frame;
    std::optional<int> seconds;
    std::string observer;
};

// The merged beacons, one text each: "frame@seconds observers...".
std::vector<std::string> Merged(const std::vector<Heard>& heard) {
    BeaconMerger merger;
    for (const Heard& h : heard) {
        const std::string observers[] = {h.observer};
        const std::string text = h.seconds ? std::to_string(*h.seconds) : "";
        const auto ms = h.seconds ? std::optional<std::int64_t>(*h.seconds * 1000) : std::nullopt;
        merger.OnReceivedBeacon(h.frame, {text, ms, observers});
    }
    Received out;
    merger.Replay(out, [](const std::string&) {});
    std::vector<std::string> beacons;
    for (std::size_t i = 0; i < out.Frames.size(); ++i) {
        std::string text = std::to_string(out.Frames[i].size()) + "@" + out.Texts[i];
        for (const std::string& observer : out.Observers[i]) {
            text += " " + observer;
        }
        beacons.push_back(text);
    }
    // Every reception is either kept as a beacon or merged into one, so Merged must equal the
    // receptions minus the beacons.
    EXPECT_EQ(merger.Kept(), beacons.size());
    EXPECT_EQ(merger.Merged(), heard.size() - beacons.size());
    return beacons;
}

// In reading order; the beacons in the order their receptions were first read.
TEST(BeaconMergerTest, TheMinuteRunsFromTheFrameFirstReceptionInAnyFileOrder) {
    const Bytes a(186, 0x11), b(20, 0x22), c(400, 0x33);
    const struct {
        const char* name;
        std::vector<Heard> heard;
        std::vector<std::string> beacons;
    } cases[] = {
        {"+100, +50 and 0 s",
         {{a, 100, "X"}, {a, 50, "Y"}, {a, 0, "Z"}},
         {"186@100 X", "186@0 Y Z"}},
        {"0, +50 and +100 s",
         {{a, 0, "Z"}, {a, 50, "Y"}, {a, 100, "X"}},
         {"186@0 Z Y", "186@100 X"}},
        {"+50, +100 and 0 s",
         {{a, 50, "Y"}, {a, 100, "X"}, {a, 0, "Z"}},
         {"186@0 Y Z", "186@100 X"}},
        {"a minute exactly joins, more does not",
         {{a, 60, "Y"}, {a, 0, "X"}, {a, 121, "Z"}},
         {"186@0 Y X", "186@121 Z"}},
        {"a chain of half minutes",
         {{a, 90, "D"}, {a, 30, "B"}, {a, 60, "C"}, {a, 0, "A"}},
         {"186@90 D", "186@0 B C A"}},
        {"frames of other lengths, and other frames apart",
         {{c, 70, "X"}, {b, 10, "X"}, {c, 10, "Y"}, {a, 10, "Z"}, {b, 0, "Y"}},
         {"400@10 X Y", "20@0 X Y", "186@10 Z"}},
        {"the same observer once", {{b, 5, "X"}, {b, 0, "X"}, {b, 1, "Y"}}, {"20@0 X Y"}},
        {"no reception time: never merged",
         {{a, std::nullopt, "X"}, {a, 0, "Y"}, {a, std::nullopt, "Z"}},
         {"186@ X", "186@0 Y", "186@ Z"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Merged(c.heard), c.beacons) << c.name;
    }
}

// Every order of the same receptions gives the same beacons.
TEST(BeaconMergerTest, TheOrderOfTheInputsChangesOnlyTheOrderOfTheBeacons) {
    const Bytes a(186, 0x11), b(30, 0x22);
    std::vector<Heard> heard = {{a, 0, "A"},   {a, 45, "B"}, {a, 61, "C"},
                                {a, 100, "D"}, {b, 50, "E"}, {b, 120, "F"}};
    // Observers are sorted within each beacon text and then the texts themselves are sorted, so
    // only the grouping is compared. Each word gains a trailing space, which is why the expected
    // texts end in one.
    const auto sorted = [](std::vector<std::string> beacons) {
        for (std::string& beacon : beacons) {  // observers in any order
            std::istringstream words(beacon);
            std::vector<std::string> parts(std::istream_iterator<std::string>{words}, {});
            std::sort(parts.begin() + 1, parts.end());
            beacon.clear();
            for (const std::string& part : parts) {
                beacon += part + " ";
            }
        }
        std::sort(beacons.begin(), beacons.end());
        return beacons;
    };
    // With a at 0, 45, 61 and 100, the windows are {0, 45} and {61, 100}. For b, 50 and 120 lie 70
    // s apart. As strings "30@120" sorts before "30@50".
    const std::vector<std::string> expected = {"186@0 A B ", "186@61 C D ", "30@120 F ",
                                               "30@50 E "};
    // next_permutation walks all 720 orders, since the start order is sorted.
    auto order = std::vector<std::size_t>{0, 1, 2, 3, 4, 5};
    do {
        std::vector<Heard> shuffled;
        for (const std::size_t i : order) {
            shuffled.push_back(heard[i]);
        }
        ASSERT_EQ(sorted(Merged(shuffled)), expected);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(ReceptionTimeTest, JsonLinesCarryTheInstantToTheMillisecondWhereKnown) {
    tools::BeaconBuilder b;
    Bytes log;
    // A beacon before any stamp has no known instant, so its JSON line omits rx_time_utc.
    tools::KissWriter::AppendFrame(log, b.Frame());  // before any stamp
    tools::KissWriter::AppendFrame(log, tools::KissWriter::TimeStampFrame("2023-04-20 14:13:20"));
    tools::KissWriter::AppendFrame(log, b.Frame());
    const Bytes stamp = {0x09, 0x00, 0x00, 0x01, 0x87, 0x9F, 0x03, 0x34, 0x7B};
    tools::KissWriter::AppendFrame(log, stamp);
    tools::KissWriter::AppendFrame(log, b.Frame());
    test::TempDir dir;
    const auto lines = JsonLines(RunDecoder({"-f", "jsonl", dir.Write("t.kss", log)}).out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[0].contains("rx_time_utc"));
    EXPECT_EQ(lines[1]["rx_time_utc"], "2023-04-20T14:13:20.000Z");
    // The stamp written as raw bytes must give the same second with 123 ms. The rx_time text keeps
    // only whole seconds.
    EXPECT_EQ(lines[2]["rx_time_utc"], "2023-04-20T14:13:20.123Z");
    EXPECT_EQ(lines[2]["rx_time"], "2023-04-20 14:13:20");
}

// The window's summary of an open: bad lines of every list counted, the
// first few named with their file; JSON items apart from lines.
TEST(ReadingSummaryTest, BadLinesOfFrameListsAreCountedAndTheFirstNamed) {
    // Builds a list report where bad holds the named lines and more counts unnamed ones, so
    // BadLineCount is their sum.
    auto list = [](InputFormat format, std::uint64_t beacons, std::vector<std::uint64_t> bad,
                   std::uint64_t more = 0) {
        TextReadingReport r;
        r.Format = format;
        r.Beacons = beacons;
        r.BadLineCount = bad.size() + more;
        for (std::uint64_t line : bad) {
            r.FirstBadLines.push_back({line, "not hex bytes"});
        }
        return r;
    };
    ReadingReport kiss;
    kiss.Beacons = 3;
    kiss.TimeStamps = 1;
    struct Case {
        std::vector<std::pair<TextReadingReport, std::string>> lists;
        std::string text;
    };
    // The KISS report's 3 beacons and 1 time stamp are added to each list's beacons. Bad lines are
    // grouped per file, joined by "; ", in the order the files were added.
    const Case cases[] = {
        {{{list(InputFormat::SatnogsCsv, 2, {}), "a.csv"}},
         "5 beacons, 1 time stamp, 0 other frames"},
        {{{list(InputFormat::SatnogsCsv, 2, {7}), "a.csv"}},
         "5 beacons, 1 time stamp, 0 other frames, 1 bad line (a.csv: 7)"},
        {{{list(InputFormat::Hex, 0, {2, 4}), "a.txt"},
          {list(InputFormat::SatnogsCsv, 1, {9}), "b.csv"}},
         "4 beacons, 1 time stamp, 0 other frames, 3 bad lines (a.txt: 2, 4; b.csv: 9)"},
        {{{list(InputFormat::Hex, 0, {1, 2, 3, 4, 5}, 6), "a.txt"},
          {list(InputFormat::Hex, 0, {8}), "b.txt"}},
         "3 beacons, 1 time stamp, 0 other frames, 12 bad lines (a.txt: 1, 2, 3, 4, 5; ...)"},
        {{{list(InputFormat::SatnogsJson, 1, {3}), "c.json"},
          {list(InputFormat::Hex, 0, {2}), "d"}},
         "4 beacons, 1 time stamp, 0 other frames, 1 bad line (d: 2), 1 bad item (c.json: 3)"},
    };
    for (const Case& c : cases) {
        ReadingSummary summary;
        summary.Add(kiss);
        for (const auto& [report, name] : c.lists) {
            summary.Add(report, name);
        }
        EXPECT_EQ(summary.Text(), c.text);
    }
}

}  // namespace
}  // namespace orvanta
