// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a station list from a KISS log when the list is not as tidy as a
// database writes it: a header, a bad line, a byte-order mark, UTF-16, a
// Windows-1252 name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "BeaconBuilder.h"
#include "DecoderRun.h"
#include "SampleLogGenerator.h"
#include "SatnogsExportWriter.h"
#include "TestBytes.h"
#include "formats/InputFormatDetector.h"

namespace orvanta {
namespace {

namespace SatnogsExportWriter = tools::SatnogsExportWriter;
using test::Bytes;

// The UTF-8 byte-order mark.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Setting byte 30 to the marker makes each generated beacon differ from the others.
std::string Frame(std::uint8_t marker) {
    tools::BeaconBuilder b;
    b.Byte(30, marker);
    const auto frame = b.Frame();
    return std::string(frame.begin(), frame.end());
}

// `count` export lines, one a second from 09:53:00, observed by `observer`.
std::string CsvLines(int count, std::string_view observer = "ORV1-JN61") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string frame = Frame(static_cast<std::uint8_t>(i));
        text += SatnogsExportWriter::CsvLine(
            "2024-03-10 09:53:" + std::string(i < 10 ? "0" : "") + std::to_string(i),
            Bytes(frame.begin(), frame.end()), observer);
    }
    return text;
}

std::string JsonList(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) {
        const std::string frame = Frame(static_cast<std::uint8_t>(i));
        items.push_back(SatnogsExportWriter::JsonItem("2024-03-10 09:53:00",
                                                      Bytes(frame.begin(), frame.end()), "ORV1"));
    }
    return SatnogsExportWriter::JsonAnswer(items);
}

// "time|hex" lines, without an observer: the hex after the last "|" made
// such a list look like hex lines.
std::string TimeHexLines(int count) {
    // Keeps each line before its first "||"; a line without one is kept whole.
    std::istringstream lines(CsvLines(count, ""));
    std::string text;
    for (std::string line; std::getline(lines, line);) {
        // getline drops the LF, so it is added back.
        text += line.substr(0, line.find("||")) + "\n";
    }
    return text;
}

// ASCII text as UTF-16, little- or big-endian, with or without a mark.
std::string Utf16(std::string_view text, bool bigEndian, bool mark) {
    // FE FF marks big-endian and FF FE little-endian. Each ASCII character becomes two bytes with
    // a zero high byte.
    std::string out = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char c : text) {
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

std::string KissLog(int beacons) {
    // The fixed seed gives the same log on every run.
    const Bytes log = tools::SampleLogGenerator(31).Generate(beacons);
    return std::string(log.begin(), log.end());
}

// Most lines decide. A header, one bad first line, a byte-order mark, CR ends or a Windows-1252
// observer do not change the outcome. Text that holds no list lines is taken as a KISS log.
TEST(InputFormatDetectorTest, MostLinesTellTheFormat) {
    const std::string csv = CsvLines(20);
    struct Case {
        const char* name;
        std::string head;
        InputFormat expected;
    };
    const Case cases[] = {
        {"a header line", "timestamp|frame|observer\r\n" + csv, InputFormat::SatnogsCsv},
        {"one bad first line", "2024-13-10 09:53:00|00\r\n" + csv, InputFormat::SatnogsCsv},
        {"a bad line of text first", "exported by hand\n" + csv, InputFormat::SatnogsCsv},
        {"a UTF-8 mark before an export", std::string(kBom) + csv, InputFormat::SatnogsCsv},
        {"a UTF-8 mark before time|hex", std::string(kBom) + TimeHexLines(20),
         InputFormat::SatnogsCsv},
        {"a UTF-8 mark before JSON", std::string(kBom) + JsonList(3), InputFormat::SatnogsJson},
        {"a Windows-1252 observer", CsvLines(20, "\xC0lvaro-JN61"), InputFormat::SatnogsCsv},
        {"CR ends", "timestamp|frame\r2024-03-10 09:53:03|848A82\r2024-03-10 09:53:04|848A82\r",
         InputFormat::SatnogsCsv},
        {"hex lines after a header", "frame\n848A82\n848A83\n", InputFormat::Hex},
        {"a KISS log", KissLog(30), InputFormat::Kiss},
        {"a KISS log of stamps only",
         "\xC0\x00"
         "2024-03-10 09:53:03\xC0\xC0\x00"
         "2024-03-10 09:53:04\xC0",
         InputFormat::Kiss},
        {"text that is no list", "hello\nworld\n", InputFormat::Kiss},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputFormatDetector::Detect(test::Text(c.head)), c.expected) << c.name;
    }
}

// UTF-16 is told as the list it holds, so that the list's reader names it.
TEST(InputFormatDetectorTest, Utf16IsToldAsTheListItHolds) {
    // All four UTF-16 forms, with or without a mark, are detected as the list they hold. The
    // mark-led UTF-16 "hello" is expected to be detected as hex lines.
    for (const bool bigEndian : {false, true}) {
        for (const bool mark : {false, true}) {
            EXPECT_EQ(InputFormatDetector::Detect(test::Text(Utf16(CsvLines(3), bigEndian, mark))),
                      InputFormat::SatnogsCsv)
                << bigEndian << mark;
            EXPECT_EQ(InputFormatDetector::Detect(test::Text(Utf16(JsonList(2), bigEndian, mark))),
                      InputFormat::SatnogsJson)
                << bigEndian << mark;
        }
    }
    EXPECT_EQ(InputFormatDetector::Detect(test::Text(Utf16("hello", false, true))),
              InputFormat::Hex);
}

// The lines of the whole sample vote, beyond the first few kilobytes, and a
// line the sample's end cuts short has no vote.
TEST(InputFormatDetectorTest, TheSampleIsLargeAndItsCutLineLeftOut) {
    // Forty comment lines push the first CSV line past 4096 bytes, which the assertion checks.
    std::string badFirst;
    for (int i = 0; i < 40; ++i) {
        badFirst += "# a comment line of the station's notes, not a frame, number " +
                    std::to_string(i) + "\n";
    }
    const std::string list = badFirst + CsvLines(60);
    ASSERT_GT(list.size(), 4096u);
    EXPECT_EQ(InputFormatDetector::Detect(test::Text(list)), InputFormat::SatnogsCsv);

    // The text is HeadSize + 3 bytes long. A head of HeadSize bytes ends inside the hex line,
    // which therefore gets no vote. The remaining 'x' line is no list line, so the text is taken
    // as a KISS log.
    std::string hex(InputFormatDetector::HeadSize - 10, 'x');
    hex += "\n848A82848A82";  // cut short: what follows may be anything
    EXPECT_EQ(InputFormatDetector::Detect(test::Text(hex)), InputFormat::Kiss);
}

// Each output line must parse as JSON; nlohmann::json::parse throws on one that does not.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// What the operator sees of such lists: every beacon with its time, the
// header counted as one, UTF-16 named as not read.
TEST(InputFormatDetectorTest, UntidyListsAreReadWhole) {
    // The statistics on stderr begin with the file path and ": ", then name the detected format
    // and counts. A header is reported on its own and not counted among the lines. "2024-03-10
    // 09:53" has no seconds, so it is a bad line with no reception time. Every JSON Lines record
    // must carry rx_time_utc.
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        std::string stated;
        std::size_t beacons;
    };
    const Case cases[] = {
        {"header.csv", "timestamp|frame|observer\r\n" + CsvLines(3),
         "satnogs-csv (detected from the content), a header line, 3 lines, 3 frames (3 beacons, 0 "
         "other frames), 0 bad lines",
         3},
        {"bad-first.csv", "2024-03-10 09:53|00\r\n" + CsvLines(3),
         "satnogs-csv (detected from the content), 4 lines, 3 frames (3 beacons, 0 other frames), "
         "1 bad line (line 1: no reception time",
         3},
        {"bom.csv", std::string(kBom) + CsvLines(3),
         "satnogs-csv (detected from the content), 3 lines, 3 frames (3 beacons", 3},
        {"bom-time-hex.txt", std::string(kBom) + TimeHexLines(3),
         "satnogs-csv (detected from the content), 3 lines, 3 frames (3 beacons", 3},
        {"bom.json", std::string(kBom) + JsonList(3),
         "satnogs-json (detected from the content), 3 items, 3 frames (3 beacons", 3},
        {"cp1252.csv", CsvLines(3, "\xC0lvaro"),
         "satnogs-csv (detected from the content), 3 lines, 3 frames (3 beacons", 3},
    };
    for (const Case& c : cases) {
        const std::string file = dir.Write(c.name, test::Text(c.text));
        const auto run = test::RunDecoder({"--stats", "-f", "jsonl", file});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find(file + ": " + c.stated), std::string::npos) << run.err;
        const auto lines = JsonLines(run.out);
        ASSERT_EQ(lines.size(), c.beacons) << c.name;
        for (const auto& line : lines) {
            EXPECT_TRUE(line.contains("rx_time_utc")) << c.name;
        }
    }
}

// Little-endian is written with a mark and big-endian without. Either way the decoder exits with
// status 1, writes exactly one error line asking for UTF-8, and prints nothing.
TEST(InputFormatDetectorTest, Utf16IsNamedAsNotRead) {
    test::TempDir dir;
    for (const bool bigEndian : {false, true}) {
        const std::string file = dir.Write(bigEndian ? "be.csv" : "le.csv",
                                           test::Text(Utf16(CsvLines(3), bigEndian, !bigEndian)));
        const auto run = test::RunDecoder({"-f", "jsonl", file});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "orvanta-decode: " + file +
                               ": UTF-16 text, which is not read: save the list as UTF-8\n");
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace orvanta
