// SPDX-License-Identifier: GPL-3.0-or-later
// Frame lists read as they come, in pieces of any size, never held whole:
// every cut of a text reads as the whole text does, JSON nested without end
// and lines without end are faults of their own, and a list on a FIFO or on
// standard input is read like a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "DecoderRun.h"
#include "ListedBeacons.h"
#include "SatnogsExportWriter.h"
#include "TestBytes.h"
#include "formats/FrameListReader.h"
#include "formats/JsonEventParser.h"
#include "formats/LineStream.h"

namespace orvanta {
namespace {

namespace SatnogsExportWriter = tools::SatnogsExportWriter;

using Beacons = test::ListedBeacons;
using test::ListedBeaconHex;

// Builds one JSON item with a fixed timestamp and a beacon whose marker byte is `marker`; the
// observer text is passed on as given, so callers can put JSON escapes or raw bytes in it for the
// reader to decode or refuse.
std::string JsonItem(std::uint8_t marker, const std::string& observer) {
    return SatnogsExportWriter::JsonItem("2021-01-05 22:28:09", test::MarkedBeacon(marker),
                                         observer);
}

// A report and the beacons, as one text to compare.
std::string Reading(const TextReadingReport& r, const Beacons& sink) {
    // Counts and bad lines first, then one newline-led line per beacon, so the number of '\n' in
    // the result equals the number of beacons and one string comparison checks the whole reading.
    std::string text = std::to_string(r.HeaderLines) + " header, " + std::to_string(r.Lines) +
                       " lines, " + std::to_string(r.Frames) + " frames, " +
                       std::to_string(r.Beacons) + " beacons, " + std::to_string(r.TimeStamps) +
                       " stamps, " + std::to_string(r.BadLineCount) + " bad:";
    for (const auto& bad : r.FirstBadLines) {
        text += " [" + std::to_string(bad.Line) + ": " + bad.Reason + "]";
    }
    for (const std::string& beacon : sink.MarkedTexts()) {
        text += "\n" + beacon;
    }
    return text;
}

// The baseline: a single Read over the whole text, against which every pieced reading is compared.
std::string ReadWhole(const std::string& text, InputFormat format) {
    Beacons sink;
    FrameListReader reader(sink);
    const TextReadingReport report = reader.Read(text, format);
    return Reading(report, sink);
}

// Start, then Feed in pieces, then Finish. With a 10-byte text and pieces of 3 it feeds 3, 3, 3
// and then 1 byte.
std::string ReadInPieces(const std::string& text, InputFormat format, std::size_t piece) {
    Beacons sink;
    FrameListReader reader(sink);
    reader.Start(format);
    // substr clips at the end of the text, so the last piece may be shorter than `piece` and no
    // bytes are fed twice.
    for (std::size_t at = 0; at < text.size(); at += piece) {
        reader.Feed(std::string_view(text).substr(at, piece));
    }
    const TextReadingReport report = reader.Finish();
    return Reading(report, sink);
}

// Pieces cut a CR from its LF, a byte-order mark, a UTF-8 letter, an
// escape and the head that tells UTF-16, and none of it shows.
TEST(ListStreamingTest, EveryCutOfTheTextReadsAsTheWhole) {
    const std::string b1 = ListedBeaconHex(1), b2 = ListedBeaconHex(2);
    // Four array elements: two good items, one with escapes and a surrogate pair and one with raw
    // UTF-8, then a bare number and an object whose frame is not hex, which add no beacons.
    const std::string items = JsonItem(1, "\\u00c1lvaro \\ud83d\\udce1") + ",\r\n" +
                              JsonItem(2, "Jos\xC3\xA9") + ", 7, {\"frame\": \"0g\"}";
    struct Case {
        const char* name;
        InputFormat format;
        std::string text;
        std::size_t beacons;
    };
    // The third field is how many beacons the whole text gives; a byte-order mark only begun stays
    // in the hex line and spoils it, so that case gives none.
    const Case cases[] = {
        {"export", InputFormat::SatnogsCsv,
         "\xEF\xBB\xBFtimestamp|frame|observer\r\n2024-03-10 09:53:03|" + b1 +
             "|A\r\n\r\nbad\r2024-03-10 09:53:04|" + b2 + "|B\r\n",
         2},
        {"hex lines", InputFormat::Hex, "x|" + b1 + "\r\r\n" + b2 + "\nzz", 2},
        {"a lone CR at the end", InputFormat::Hex, b1 + "\r", 1},
        {"a mark only begun", InputFormat::Hex, "\xEF\xBB" + b1 + "\n", 0},
        {"JSON answer", InputFormat::SatnogsJson,
         "\xEF\xBB\xBF{\"count\": 4, \"r\\u0065sults\": [" + items + "]}\n", 2},
        {"JSON cut short", InputFormat::SatnogsJson, "[" + items + ", {\"frame\": \"8", 2},
        {"JSON with a Latin-1 byte", InputFormat::SatnogsJson,
         "[" + JsonItem(1, "A") + ", " + JsonItem(2, "\xC0lvaro") + "]", 1},
        {"JSON numbers", InputFormat::SatnogsJson,
         "[-0.5e+3, 0, 12, {\"frame\": \"" + b1 + "\", \"station_id\": 120}]", 1},
        {"UTF-16", InputFormat::SatnogsCsv,
         std::string("\xFF\xFE", 2) + std::string("2\0000\0002\0004\0", 8) + std::string(80, '\0'),
         0},
    };
    for (const Case& c : cases) {
        const std::string whole = ReadWhole(c.text, c.format);
        // Each beacon adds one line to the reading, so the count of newlines is the beacon count.
        EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), c.beacons) << c.name << whole;
        // Pieces of 1, 2, 3 and 5 bytes split CRLFs, marks, UTF-8 letters and escapes; the larger
        // sizes move the cuts across longer spans.
        for (const std::size_t piece : {1u, 2u, 3u, 5u, 63u, 64u, 65u, 1000u}) {
            EXPECT_EQ(ReadInPieces(c.text, c.format, piece), whole) << c.name << ", " << piece;
        }
    }
}

TEST(ListStreamingTest, JsonTextsAreDecoded) {
    const std::string b = ListedBeaconHex(3);
    struct Case {
        std::string item;
        // Otherwise the marked text "marker|rx time|observers"; an item's rx time is empty here,
        // hence "3||" before an observer.
        std::string beacon;  // "" for a bad item
    };
    const Case cases[] = {
        {"{\"frame\": \"" + b + "\", \"observer\": \"\\u00c1\\ud83d\\udce1\\t\\\"\\/\"}",
         "3||\xC3\x81\xF0\x9F\x93\xA1\t\"/"},
        {"{\"fr\\u0061me\": \"" + b + "\"}", "3|"},               // an escaped key
        {"{\"frame\": \"00\", \"frame\": \"" + b + "\"}", "3|"},  // the last value counts
        {"{\"frame\": \"" + b + "\", \"frame\": null}", ""},      // no frame text
        {"{\"frame\": \"" + b + "\", \"station_id\": \"x\"}", "3||station x"},
        {"{\"frame\": \"" + b + "\", \"station_id\": -12}", "3||station -12"},
        {"{\"frame\": \"" + b + "\", \"station_id\": 1.5}", "3|"},
        {"{\"frame\": \"" + b + "\", \"timestamp\": null, \"x\": {\"frame\": 1}}", "3|"},
        {"{\"frame\": [\"" + b + "\"]}", ""},
    };
    for (const Case& c : cases) {
        Beacons sink;
        FrameListReader reader(sink);
        // Each item stands alone in an array, so any fault or beacon belongs to it.
        const TextReadingReport report = reader.Read("[" + c.item + "]", InputFormat::SatnogsJson);
        EXPECT_EQ(sink.MarkedTexts(), c.beacon.empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.beacon})
            << c.item;
        // A refused item is counted as exactly one bad line, and a good one as none.
        EXPECT_EQ(report.BadLineCount, c.beacon.empty() ? 1u : 0u) << c.item;
    }
}

// Each fault of the text names its byte, and the items before it stand.
TEST(ListStreamingTest, JsonFaultsNameTheirByte) {
    // A good item followed by ", ", so the faulty rest starts at byte `at`. Byte numbers count
    // from 0: in "01]" the '0' is at `at` and the '1' at at+1.
    const std::string one = "[" + JsonItem(1, "A") + ", ";
    const std::size_t at = one.size();
    struct Case {
        std::string rest;
        std::string reason;
    };
    const Case cases[] = {
        {"\"\\ud83d\"]", "not JSON from byte " + std::to_string(at + 7) +
                             " (line 1) on: invalid string: a surrogate \\u escape lacks its "
                             "low half"},
        {"\"\\udce1\"]", "not JSON from byte " + std::to_string(at + 6) +
                             " (line 1) on: invalid string: a low surrogate \\u escape alone"},
        {"\"a\tb\"]", "not JSON from byte " + std::to_string(at + 2) +
                          " (line 1) on: invalid string: a control byte 0x09 not escaped"},
        {"\"\\x\"]", "not JSON from byte " + std::to_string(at + 2) +
                         " (line 1) on: invalid string: no such escape as \\'x'"},
        {"01]", "not JSON from byte " + std::to_string(at + 1) +
                    " (line 1) on: invalid number: unexpected '1'"},
        {"-]", "not JSON from byte " + std::to_string(at + 1) +
                   " (line 1) on: invalid number: unexpected ']'"},
        {"nul]", "not JSON from byte " + std::to_string(at + 3) +
                     " (line 1) on: invalid literal: ']' in what began as \"nul\""},
        {"{\"a\": 1,}]", "not JSON from byte " + std::to_string(at + 8) +
                             " (line 1) on: unexpected '}'; expected a key in quotes"},
        {"{\"a\" 1}]", "not JSON from byte " + std::to_string(at + 5) +
                           " (line 1) on: unexpected '1'; expected ':'"},
        {"\n\x1b]", "not JSON from byte " + std::to_string(at + 1) +
                        " (line 2) on: unexpected byte 0x1B; expected a value"},
        {"{\"a\": 1",
         "not JSON: the text ends at byte " + std::to_string(at + 7) + " inside the list"},
    };
    for (const Case& c : cases) {
        Beacons sink;
        FrameListReader reader(sink);
        const TextReadingReport report = reader.Read(one + c.rest, InputFormat::SatnogsJson);
        // The good item read before the fault is still handed on.
        EXPECT_EQ(sink.Texts.size(), 1u) << c.rest;
        ASSERT_EQ(report.FirstBadLines.size(), 1u) << c.rest;
        // The refused entry is numbered 2, after the one good item.
        EXPECT_EQ(report.FirstBadLines[0].Line, 2u) << c.rest;
        EXPECT_EQ(report.FirstBadLines[0].Reason, c.reason) << c.rest;
    }
}

// A text nested without end is refused at the depth of the limit, with its
// byte, in the memory of a few levels; the items before it stand.
TEST(ListStreamingTest, NestingIsCappedWhereItGoesTooDeep) {
    // Exactly MaxDepth levels are not refused for depth; the only item is itself an array, so it
    // is reported as not an object.
    const std::size_t depth = JsonEventParser::MaxDepth;
    const std::string deepest(depth, '[');
    EXPECT_EQ(ReadWhole(deepest + std::string(depth, ']'), InputFormat::SatnogsJson),
              "0 header, 1 lines, 0 frames, 0 beacons, 0 stamps, 1 bad: [1: not an object]");

    const std::string one = "[" + JsonItem(1, "A") + ",\n";
    Beacons sink;
    FrameListReader reader(sink);
    reader.Start(InputFormat::SatnogsJson);
    reader.Feed(one);
    // 10 MiB of '[' in 1 MiB feeds. The outer '[' is level 1 and the item's first '[' at
    // one.size() is level 2, so the '[' at one.size()+depth-1 is level MaxDepth+1, where the
    // refusal is reported.
    const std::string endless(1 << 20, '[');
    for (int i = 0; i < 10; ++i) {
        reader.Feed(endless);
    }
    const TextReadingReport report = reader.Finish();
    // Only the item read before the endless nesting is delivered.
    EXPECT_EQ(sink.Texts.size(), 1u);
    ASSERT_EQ(report.FirstBadLines.size(), 1u);
    EXPECT_EQ(report.FirstBadLines[0].Line, 2u);
    EXPECT_EQ(report.FirstBadLines[0].Reason,
              "nested deeper than " + std::to_string(depth) + " levels at byte " +
                  std::to_string(one.size() + depth - 1) + " (line 2)");
}

// A line or a text longer than any frame's is a bad one, cut where the
// limit is, and the reading goes on after it.
TEST(ListStreamingTest, ALineWithoutEndIsABadLine) {
    const std::string b = ListedBeaconHex(4);
    // Ten bytes past the line limit, so the line must be cut.
    const std::string endless(LineStream::MaxLineBytes + 10, 'A');
    const std::string cut = LineStream::CutReason();
    const std::string longText = std::to_string(JsonEventParser::MaxTextBytes);
    struct Case {
        InputFormat format;
        std::string text;
        std::string reading;
    };
    // CSV and hex count the long line as bad and read the next one. In JSON an over-long frame
    // makes its item bad, while an over-long observer is kept, cut to MaxTextBytes.
    const Case cases[] = {
        {InputFormat::SatnogsCsv, "2024-03-10 09:53:03|" + endless + "\n2024-03-10 09:53:04|" + b,
         "0 header, 2 lines, 1 frames, 1 beacons, 1 stamps, 1 bad: [1: " + cut +
             "]\n4|2024-03-10 09:53:04"},
        {InputFormat::Hex, b + "\n" + endless,
         "0 header, 2 lines, 1 frames, 1 beacons, 0 stamps, 1 bad: [2: " + cut + "]\n4|"},
        {InputFormat::SatnogsJson,
         "[{\"frame\": \"" + endless + "\"}, {\"frame\": \"" + b + "\", \"observer\": \"" +
             endless + "\"}]",
         "0 header, 2 lines, 1 frames, 1 beacons, 0 stamps, 1 bad: [1: \"frame\" is longer than " +
             longText + " bytes]\n4||" + std::string(JsonEventParser::MaxTextBytes, 'A')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadWhole(c.text, c.format), c.reading);
        // 4096-byte pieces must not change where the limit cuts or what comes after it.
        EXPECT_EQ(ReadInPieces(c.text, c.format, 4096), c.reading);
    }
}

// Each line's seconds are its index as one digit, so this stamp stays valid only for up to ten
// lines.
std::string CsvList(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += SatnogsExportWriter::CsvLine("2024-03-10 09:53:0" + std::to_string(i),
                                             test::MarkedBeacon(static_cast<std::uint8_t>(i)), "A");
    }
    return text;
}

// A FIFO named with the list's format is read as it comes, as a file is.
TEST(ListStreamingTest, AListOnAFifoIsRead) {
    test::TempDir dir;
    const std::string fifo = (dir / "list").string();
    // The reader and the writer must both open the FIFO before any bytes flow.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&fifo] {
        // Opening for writing blocks until the decoder opens the FIFO for reading.
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        const std::string text = CsvList(3);
        EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fd);
    });
    const auto run =
        test::RunDecoder({"--stats", "--input-format", "satnogs-csv", "-f", "jsonl", fifo});
    // If the decoder never opened the FIFO, the writer would wait in open forever; a non-blocking
    // read open returns at once and lets it go on, so join cannot hang.
    const int release = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // a writer left waiting
    writer.join();
    ::close(release);
    EXPECT_EQ(run.status, 0) << run.err;
    // The jsonl output has one line per frame, so three lines mean every CSV line was decoded.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
    EXPECT_NE(run.err.find(fifo + ": satnogs-csv, 3 lines, 3 frames (3 beacons"), std::string::npos)
        << run.err;
}

TEST(ListStreamingTest, AListOnStandardInputIsRead) {
    test::TempDir dir;
    const std::string file = dir.Write("list.json", test::Text("[" + JsonItem(5, "A") + "]"));
    // Standard input is saved, pointed at the file so that "-" reads it, and restored after the
    // run.
    const int saved = ::dup(STDIN_FILENO);
    const int fd = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
    const auto run =
        test::RunDecoder({"--stats", "--input-format", "satnogs-json", "-f", "jsonl", "-"});
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    // With one item the summary uses the singular forms "item", "frame" and "beacon".
    EXPECT_NE(run.err.find("-: satnogs-json, 1 item, 1 frame (1 beacon"), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace orvanta
