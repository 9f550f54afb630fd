// SPDX-License-Identifier: GPL-3.0-or-later
// Station frame lists as stations and databases really write them: any line
// ends, times at the edge of the calendar, lists cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DecoderRun.h"
#include "ListedBeacons.h"
#include "TestBytes.h"
#include "formats/FrameListReader.h"

namespace orvanta {
namespace {

using Beacons = test::ListedBeacons;
using test::ListedBeaconHex;

// Keeps only the line numbers of the reported first bad lines, in report order.
std::vector<std::uint64_t> BadLineNumbers(const TextReadingReport& report) {
    std::vector<std::uint64_t> lines;
    for (const auto& bad : report.FirstBadLines) {
        lines.push_back(bad.Line);
    }
    return lines;
}

// "a\nb\n" with every LF made `end`.
std::string WithEnds(const std::string& text, const std::string& end) {
    // The replacement is only the line end, so the cases can be written once with LF.
    std::string out;
    for (const char c : text) {
        out += c == '\n' ? end : std::string(1, c);
    }
    return out;
}

// Each case is read three times, with LF, CR LF and CR alone as line ends, and must give the same
// beacons and bad lines. The sink's texts hold the reception time, plus "|" and the observer where
// the line has one. Hex lines have neither, so their texts are empty. The blank second line of the
// second case is not counted as bad; "not a line", the third line, is.
TEST(ListLineEndsTest, CrLfAndCrAloneEndLinesAsLfDoes) {
    const std::string b = ListedBeaconHex(1);
    struct Case {
        InputFormat format;
        std::string text;  // LF ends, replaced by each kind in turn
        std::vector<std::string> beacons;
        std::vector<std::uint64_t> badLines;
    };
    const Case cases[] = {
        {InputFormat::SatnogsCsv,
         "2024-03-10 09:53:03|" + b + "|A\n2024-03-10 09:53:04|" + b + "|B\n",
         {"2024-03-10 09:53:03|A", "2024-03-10 09:53:04|B"},
         {}},
        {InputFormat::SatnogsCsv,
         "2024-03-10 09:53:03|" + b + "\n\nnot a line\n2024-03-10 09:53:05|" + b + "\n",
         {"2024-03-10 09:53:03", "2024-03-10 09:53:05"},
         {3}},
        {InputFormat::Hex, b + "\n" + b + "\nxx\n", {"", ""}, {3}},
    };
    for (const Case& c : cases) {
        for (const std::string end : {"\n", "\r\n", "\r"}) {
            Beacons sink;
            FrameListReader reader(sink);
            const TextReadingReport report = reader.Read(WithEnds(c.text, end), c.format);
            EXPECT_EQ(sink.Texts, c.beacons) << c.text;
            EXPECT_EQ(BadLineNumbers(report), c.badLines) << c.text;
        }
    }
}

// A CR-ended export goes through the whole decoder. The statistics must show that the content was
// detected as satnogs-csv and that both lines became beacons.
TEST(ListLineEndsTest, AnExportWithCrEndsIsToldAndReadWhole) {
    const std::string b = ListedBeaconHex(2);
    test::TempDir dir;
    const std::string file = dir.Write(
        "cr.csv", test::Text("2024-03-10 09:53:03|" + b + "|A\r2024-03-10 09:53:04|" + b + "|B\r"));
    const auto run = test::RunDecoder({"--stats", "-f", "jsonl", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("satnogs-csv (detected from the content), 2 lines, 2 frames (2 beacons"),
              std::string::npos)
        << run.err;
}

// A time past 9999 has no four-digit year: written, it would come out as
// year 0000, and a database would be sent that. The lists refuse it as the
// KISS reader refuses such a stamp.
TEST(ListTimesTest, ATimePastTheYear9999IsABadLine) {
    // 23:59:59.999 on the last day of 9999 is accepted, and the fraction does not appear in the
    // sink's text. A leap second there would carry the time into year 10000, so the line is
    // refused, with or without a fraction, in CSV as in JSON.
    const std::string b = ListedBeaconHex(3);
    struct Case {
        InputFormat format;
        std::string text;
        std::vector<std::string> beacons;
        std::uint64_t bad;
    };
    const Case cases[] = {
        {InputFormat::SatnogsCsv,
         "9999-12-31 23:59:59.999|" + b + "\n",
         {"9999-12-31 23:59:59"},
         0},
        {InputFormat::SatnogsCsv, "9999-12-31 23:59:60|" + b + "\n", {}, 1},
        {InputFormat::SatnogsCsv, "9999-12-31T23:59:60.5Z|" + b + "\n", {}, 1},
        {InputFormat::SatnogsJson,
         "[{\"frame\": \"" + b + "\", \"timestamp\": \"9999-12-31T23:59:59Z\"}]",
         {"9999-12-31 23:59:59"},
         0},
        {InputFormat::SatnogsJson,
         "[{\"frame\": \"" + b + "\", \"timestamp\": \"9999-12-31T23:59:60Z\"}]",
         {},
         1},
    };
    for (const Case& c : cases) {
        Beacons sink;
        FrameListReader reader(sink);
        const TextReadingReport report = reader.Read(c.text, c.format);
        EXPECT_EQ(sink.Texts, c.beacons) << c.text;
        EXPECT_EQ(report.BadLineCount, c.bad) << c.text;
    }
}

// Each frame of a list with a reception time counts as a time stamp, as a
// KISS log's stamp frames do; beacons and other frames alike.
TEST(ListTimesTest, EveryFrameWithATimeIsATimeStamp) {
    // TimeStamps counts each frame read with a reception time. "c0ffee" is not a beacon but still
    // counts. The bad line "zz" does not count, and hex lines, having no time, give zero.
    const std::string b = ListedBeaconHex(3);
    const std::string other = "c0ffee";
    struct Case {
        InputFormat format;
        std::string text;
        std::uint64_t stamps;
    };
    const Case cases[] = {
        {InputFormat::SatnogsCsv,
         "2024-03-10 09:53:03|" + b + "|A\n2024-03-10 09:53:13|" + other + "|A\n", 2},
        {InputFormat::SatnogsCsv, "2024-03-10 09:53:03|" + b + "|A\nzz\n", 1},
        {InputFormat::SatnogsJson,
         "[{\"frame\": \"" + b + "\", \"timestamp\": \"2024-03-10T09:53:03Z\"}, {\"frame\": \"" +
             b + "\", \"timestamp\": \"2024-03-10T09:53:13Z\"}]",
         2},
        {InputFormat::Hex, b + "\n" + b + "\n", 0},
    };
    for (const Case& c : cases) {
        Beacons sink;
        FrameListReader reader(sink);
        EXPECT_EQ(reader.Read(c.text, c.format).TimeStamps, c.stamps) << c.text;
    }
}

// The refused line must leave the JSON Lines output empty and the statistics must give the reason.
// A dry-run submission to a loopback port must neither print a year-0000 time nor show a POST.
TEST(ListTimesTest, NoBeaconIsWrittenOrSubmittedAsYear0000) {
    test::TempDir dir;
    const std::string file =
        dir.Write("late.csv", test::Text("9999-12-31 23:59:60|" + ListedBeaconHex(4) + "|A\n"));
    const auto jsonl = test::RunDecoder({"--stats", "-f", "jsonl", file});
    EXPECT_EQ(jsonl.out, "");
    EXPECT_NE(jsonl.err.find("1 bad line (line 1: the reception time is past the year 9999)"),
              std::string::npos)
        << jsonl.err;
    const auto submit =
        test::RunDecoder({"--station", "T1", "--norad-id", "1", "--latitude", "1", "--longitude",
                          "2", "--submit", "http://127.0.0.1:1/", "--dry-run", file});
    EXPECT_EQ(submit.out.find("0000-01-01"), std::string::npos) << submit.out;
    EXPECT_EQ(submit.out.find("POST"), std::string::npos) << submit.out;
}

// A JSON list is read item by item: where it breaks off, or holds a byte
// that is no UTF-8, the items before stand and the fault is one bad item,
// named with its byte offset.
TEST(JsonListFaultsTest, TheItemsBeforeAFaultAreRead) {
    const std::string b = ListedBeaconHex(5);
    // Builds one complete list item with the given observer.
    const auto item = [&b](const std::string& observer) {
        return "{\"frame\": \"" + b + "\", \"timestamp\": \"2021-01-05T22:28:09Z\", " +
               "\"observer\": \"" + observer + "\"}";
    };
    // Two complete items with the list left open: no closing bracket.
    const std::string two = "[" + item("A") + ",\n" + item("B");
    // The second item's observer begins with byte 0xC0, which never occurs in well-formed UTF-8.
    const std::string latin1 = "[" + item("A") + ", " + item("\xC0lvaro") + ", " + item("C") + "]";
    const std::size_t latin1At = latin1.find('\xC0');
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> beacons;
        std::uint64_t badItem;
        std::string reason;
    };
    const Case cases[] = {
        {"cut after two items",
         two,
         {"2021-01-05 22:28:09|A", "2021-01-05 22:28:09|B"},
         3,
         "not JSON: the text ends at byte " + std::to_string(two.size()) + " inside the list"},
        {"cut inside the third",
         two + ", {\"frame\": \"84",
         {"2021-01-05 22:28:09|A", "2021-01-05 22:28:09|B"},
         3,
         "not JSON: the text ends at byte " + std::to_string(two.size() + 15) + " inside the list"},
        {"cut in the results",
         "{\"count\": 2, \"results\": " + two,
         {"2021-01-05 22:28:09|A", "2021-01-05 22:28:09|B"},
         3,
         "not JSON: the text ends at byte"},
        {"cut in the first",
         two.substr(0, 20),
         {},
         1,
         "not JSON: the text ends at byte 20 inside the list"},
        {"cut before the list",
         "{\"count\": 2, \"res",
         {},
         1,
         "not JSON: the text ends at byte 17"},
        {"a Latin-1 letter",
         latin1,
         {"2021-01-05 22:28:09|A"},
         2,
         "not JSON from byte " + std::to_string(latin1At) +
             " (line 1) on: invalid string: ill-formed UTF-8 byte"},
        {"on line 2",
         two + "]\r\n}",
         {"2021-01-05 22:28:09|A", "2021-01-05 22:28:09|B"},
         3,
         "not JSON from byte " + std::to_string(two.size() + 3) + " (line 3) on:"},
    };
    for (const Case& c : cases) {
        Beacons sink;
        FrameListReader reader(sink);
        const TextReadingReport report = reader.Read(c.text, InputFormat::SatnogsJson);
        EXPECT_EQ(sink.Texts, c.beacons) << c.name;
        EXPECT_EQ(report.BadLineCount, 1u) << c.name;
        ASSERT_EQ(report.FirstBadLines.size(), 1u) << c.name;
        EXPECT_EQ(report.FirstBadLines[0].Line, c.badItem) << c.name;
        // rfind from position 0 succeeds only when reason is a prefix.
        EXPECT_EQ(report.FirstBadLines[0].Reason.rfind(c.reason, 0), 0u)
            << c.name << ": " << report.FirstBadLines[0].Reason;
        // Lines counts the items read plus the one at fault.
        EXPECT_EQ(report.Lines, c.beacons.size() + 1) << c.name;
    }
}

TEST(JsonListFaultsTest, ACutAnswerIsDecodedAsFarAsItGoes) {
    const std::string b = ListedBeaconHex(6);
    std::string answer = "{\"count\": 3, \"results\": [";
    for (int i = 0; i < 3; ++i) {
        answer += "{\"frame\": \"" + b + "\", \"timestamp\": \"2021-01-05T22:28:0" +
                  std::to_string(i) + "Z\"}, ";
    }
    // Each of the three items was followed by ", ". Dropping the last 30 characters leaves the
    // third item incomplete.
    answer.resize(answer.size() - 30);  // the third item cut short
    test::TempDir dir;
    const std::string file = dir.Write("cut.json", test::Text(answer));
    const auto run = test::RunDecoder({"--stats", "-f", "jsonl", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("satnogs-json (detected from the content), 3 items, 2 frames (2 "
                           "beacons, 0 other frames), 1 bad item (item 3: not JSON: the text ends "
                           "at byte " +
                           std::to_string(answer.size()) + " inside the list)"),
              std::string::npos)
        << run.err;
    // JSON Lines writes one line per decoded beacon, so two beacons must come out.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
}

}  // namespace
}  // namespace orvanta
