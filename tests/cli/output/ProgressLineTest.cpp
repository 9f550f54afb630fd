// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "BeaconBuilder.h"
#include "DecoderRun.h"
#include "KissWriter.h"
#include "SatnogsExportWriter.h"
#include "TestBytes.h"
#include "cli/output/ProgressLine.h"

namespace orvanta::cli {
namespace {

// Pins down the progress line's texts, its timing, and how it shares standard error with other
// messages. FileText and LiveText only format; Due and Wanted decide when and whether a line is
// shown; a ProgressLine bound to a stream then draws, redraws and clears the line as File updates
// and other writes arrive. GluedOnto is the shared check that no message lands on a drawn line,
// and the last test applies it to a whole decoder run over three inputs.
TEST(ProgressLineTest, TextsOfFileAndLiveRuns) {
    // 500 MB remain at 12 / 0.25 = 48 MB/s, which is 10.4 s and is shown as 11; 12 of 512 is 2.3%,
    // shown as 2.
    EXPECT_EQ(ProgressLine::FileText(12'000'000, 512'000'000, 1203, 0.25),
              "12.0 of 512.0 MB (2%), 1203 beacons, 48.0 MB/s, 11 s left");
    // A count of one takes the singular, and a finished read has 0 s left.
    EXPECT_EQ(ProgressLine::FileText(512'000'000, 512'000'000, 1, 4.0),
              "512.0 of 512.0 MB (100%), 1 beacon, 128.0 MB/s, 0 s left");
    // Without a total there is no percentage and no time left; 3.5 MB over 2 s is 1.75 MB/s,
    // printed with one decimal as 1.8.
    EXPECT_EQ(ProgressLine::FileText(3'500'000, std::nullopt, 0, 2.0),
              "3.5 MB, 0 beacons, 1.8 MB/s");
    // With no time elapsed the rate and the time left are left out; 100 bytes rounds to 0.0 MB.
    EXPECT_EQ(ProgressLine::FileText(0, 100, 0, 0.0), "0.0 of 0.0 MB (0%), 0 beacons");
    EXPECT_EQ(ProgressLine::LiveText("127.0.0.1:8001", "connected", 12),
              "127.0.0.1:8001: connected, 12 beacons received");
}

TEST(ProgressLineTest, WhenToShowIt) {
    struct Case {
        double sinceStart;
        std::optional<double> sinceShown;
        bool due;
    };
    // Nothing is shown before one second of running; once a line is shown, the next waits until
    // 0.25 s have passed since it, so 0.1 is too soon and 0.25 is due.
    const std::vector<Case> cases = {
        {0.2, std::nullopt, false}, {0.99, std::nullopt, false}, {1.0, std::nullopt, true},
        {5.0, 0.1, false},          {5.0, 0.25, true},
    };
    for (const Case& c : cases) {
        // The start time is streamed on failure to tell the cases apart.
        EXPECT_EQ(ProgressLine::Due(c.sinceStart, c.sinceShown), c.due) << c.sinceStart;
    }
    // Only on a terminal, and never over the output's own lines.
    EXPECT_TRUE(ProgressLine::Wanted(true, false));
    EXPECT_FALSE(ProgressLine::Wanted(true, true));
    EXPECT_FALSE(ProgressLine::Wanted(false, false));

    std::ostringstream err;
    {
        // Built with false, the line writes nothing: neither an update nor a clearing reaches the
        // stream.
        ProgressLine off(err, false);
        off.File(1, 2, 3);
        off.Clear();
    }
    EXPECT_EQ(err.str(), "") << "nothing on standard error that is not a terminal";
}

// Whether a message was written onto a progress line: a line shown
// ("\r" text "\x1b[K") must be followed by another or by its clearing
// ("\r\x1b[K"), never by anything else.
bool GluedOnto(const std::string& err) {
    constexpr std::string_view kErase = "\x1b[K";
    // Visits every erase sequence in turn, resuming one past the last one found so none is
    // skipped.
    for (std::size_t at = err.find(kErase); at != std::string::npos;
         at = err.find(kErase, at + 1)) {
        // An erase right after a carriage return is a clearing, and anything may follow it.
        const bool clearing = at > 0 && err[at - 1] == '\r';
        const std::size_t next = at + kErase.size();
        // An erase that ends a drawn line must end the text or be followed by the carriage return
        // of the next draw or clearing.
        if (!clearing && next < err.size() && err[next] != '\r') {
            return true;
        }
    }
    return false;
}

TEST(ProgressLineTest, AMessageTakesTheLineAwayFirst) {
    std::ostringstream err;
    // Kept to compare after the line is gone: while it lives the line works through the stream's
    // buffer, and it must hand the original back.
    std::streambuf* const buffer = err.rdbuf();
    {
        // Zero timing makes every File call due, so both updates are drawn.
        ProgressLine line(err, true, {0, 0});
        line.File(1'500'000, 3'000'000, 7);
        // Written straight to the stream while a line is up; the expected text shows the line
        // cleared before the message and drawn again after it.
        err << "orvanta-decode: a message\n";
        line.File(3'000'000, 3'000'000, 9);
        // A last byte with no line end, after which the line is not drawn again.
        err << 'x';
    }
    EXPECT_EQ(err.rdbuf(), buffer) << "standard error's buffer is given back";
    const std::string text = err.str();
    // rfind at position 0 tests that the text starts with the first drawn line.
    EXPECT_EQ(text.rfind("\r1.5 of 3.0 MB (50%), 7 beacons", 0), 0u) << text;
    EXPECT_NE(text.find("\x1b[K\r\x1b[Korvanta-decode: a message\n\r3.0 of 3.0 MB (100%), 9 "
                        "beacons"),
              std::string::npos)
        << text;
    // The final write also clears the line first, and nothing follows the byte once the line is
    // gone.
    EXPECT_TRUE(text.ends_with("\x1b[K\r\x1b[Kx")) << text;
    EXPECT_FALSE(GluedOnto(text));
    EXPECT_TRUE(GluedOnto("\rline\x1b[Kmessage"));
}

// A run over an export, a JSON list and a KISS log shows its progress over
// each, by the bytes read, and the check's messages never land on the line.
TEST(ProgressLineTest, ListsShowProgressAndChecksClearIt) {
    test::TempDir dir;
    // Each beacon carries its value as an Int32 at byte 30; with red_high at 10 below, 12 and 13
    // are over the limit and 3 is not.
    const auto beacon = [](int value) { return tools::BeaconBuilder().Int32(30, value).Frame(); };
    std::string csv, json;
    std::vector<std::string> items;
    test::Bytes kiss;
    // A time stamp frame first gives the KISS log's beacons a reception time.
    tools::KissWriter::AppendFrame(kiss, tools::KissWriter::TimeStampFrame("2018-05-29 11:04:50"));
    for (const int value : {3, 12, 13}) {
        csv += tools::SatnogsExportWriter::CsvLine("2018-05-29 11:04:50", beacon(value), "A");
        items.push_back(
            tools::SatnogsExportWriter::JsonItem("2018-05-29 11:04:51", beacon(value), "B"));
        tools::KissWriter::AppendFrame(kiss, beacon(value));
    }
    const std::string files[] = {
        dir.Write("a.csv", test::Text(csv)),
        dir.Write("b.json", test::Text(tools::SatnogsExportWriter::JsonAnswer(items))),
        dir.Write("c.kss", kiss)};
    const std::string limits = (dir / "limits.ini").string();
    std::ofstream(limits) << "[abs SD log block]\nred_high = 10\n";
    // Beacons are written to out.csv, leaving standard error to the progress line and the check.
    const auto run = test::RunDecoder({"--limits", limits, "--check", "-o",
                                       (dir / "out.csv").string(), files[0], files[1], files[2]},
                                      nullptr, [](DecodeCommand& command) {
                                          // Sets the run's terminal flags so the progress line is
                                          // wanted, and zero timing so each update is drawn.
                                          command.SetTerminals(false, true);
                                          command.SetProgressTiming({0, 0});
                                      });
    // 3 is the status the run gives when the check finds values over a limit.
    EXPECT_EQ(run.status, 3) << run.err;
    std::size_t shown = 0;  // one block each, so once each, whole
    for (std::size_t at = run.err.find(" MB (100%), "); at != std::string::npos;
         at = run.err.find(" MB (100%), ", at + 1)) {
        ++shown;
    }
    // One 100% line for each of the three inputs.
    EXPECT_EQ(shown, std::size(files)) << run.err;
    // A drawn line never ends in a line end, so all six come from the other messages.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 6) << run.err;
    EXPECT_FALSE(GluedOnto(run.err)) << run.err;
}

}  // namespace
}  // namespace orvanta::cli
