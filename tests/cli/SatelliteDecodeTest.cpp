// SPDX-License-Identifier: GPL-3.0-or-later
// orvanta-decode --satellite: every input and output with a satellite
// defined by data, fields that come and go with the frame's kind, limits by
// field name, and definitions that must stop the run before it reads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DecoderRun.h"
#include "KissWriter.h"
#include "TestBytes.h"

namespace orvanta::cli {
namespace {

using test::Bytes;
using test::RunDecoder;
using Result = test::DecoderRun;
namespace KissWriter = tools::KissWriter;

// A frame kind chooses the payload: housekeeping (a voltage with its
// calibration, a flag) or a text message.
constexpr const char* kDefinition = R"(meta:
  id: testsat
  title: Test satellite
  endian: le
doc: |
  :field kind: kind
  :field volts: payload.volts
  :field safe: payload.safe
  :field message: payload.message
seq:
  - id: magic
    contents: [0x54, 0x53]
  - id: kind
    type: u1
  - id: payload
    type:
      switch-on: kind
      cases:
        1: housekeeping
        2: message
types:
  housekeeping:
    seq:
      - id: raw
        type: u2
      - id: safe
        type: b1
    instances:
      volts:
        value: raw * 0.01
        -unit: V
        -decimals: 2
  message:
    seq:
      - id: message
        type: str
        size-eos: true
        encoding: UTF-8
)";

// The KISS frames of the radio frames, command byte 0 first.
Bytes Kiss(std::initializer_list<Bytes> frames) {
    // The log opens with a time stamp frame, so every beacon after it gets that reception time.
    // Each radio frame is preceded by a 0 byte, the KISS data command for port 0.
    Bytes log;
    KissWriter::AppendFrame(log, KissWriter::TimeStampFrame("2024-03-10 09:53:03"));
    for (const Bytes& frame : frames) {
        Bytes kiss{0};
        kiss.insert(kiss.end(), frame.begin(), frame.end());
        KissWriter::AppendFrame(log, kiss);
    }
    return log;
}

// 'T','S' is the magic. Kind 1 selects housekeeping. Raw is little-endian 0x012C = 300, and 300 *
// 0.01 gives 3.00 V. The byte 0x80 has its top bit set, which the test reads as safe = true.
const Bytes kHousekeeping = {'T', 'S', 1, 0x2C, 0x01, 0x80};  // 3.00 V, safe
const Bytes kMessage = {'T', 'S', 2, 'h', 'i', ',', ' ', 'y', 'o', 'u'};
// The first two bytes do not match the magic, so this frame is never a beacon. It is counted as an
// other frame, as the --stats test checks.
const Bytes kForeign = {'X', 'X', 1, 2, 3};

class SatelliteDecode : public ::testing::Test {
  protected:
    void SetUp() override {
        ksy_ = dir_.Write("testsat.ksy", test::Text(kDefinition));
        log_ = dir_.Write("pass.kss", Kiss({kHousekeeping, kMessage, kForeign}));
    }

    // Prepends the definition option, so every test run through this helper decodes with testsat.
    Result Decode(std::vector<std::string> args) {
        args.insert(args.begin(), {"--satellite", ksy_});
        return RunDecoder(std::move(args));
    }

    test::TempDir dir_;
    std::string ksy_;
    std::string log_;
};

// Three frames yield two lines, because the foreign frame is dropped. Each beacon's fields object
// holds only what its kind's payload defines: volts and safe for kind 1, message for kind 2.
TEST_F(SatelliteDecode, JsonLinesCarryTheFieldsEachBeaconHas) {
    const auto run = Decode({"--format", "jsonl", log_});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::vector<nlohmann::json> beacons;
    while (std::getline(lines, line)) {
        beacons.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(beacons.size(), 2u) << run.out;
    EXPECT_EQ(beacons[0]["satellite"], "testsat");
    EXPECT_EQ(beacons[0]["rx_time_utc"], "2024-03-10T09:53:03.000Z");
    EXPECT_EQ(beacons[0]["fields"],
              nlohmann::json::parse(R"({"kind": 1, "volts": 3.0, "safe": true})"));
    EXPECT_EQ(beacons[1]["record"], 2);
    EXPECT_EQ(beacons[1]["fields"], nlohmann::json::parse(R"({"kind": 2, "message": "hi, you"})"));
}

// The columns follow the :field order, each cell ends with ';' and each row with CRLF. Fields a
// beacon lacks are empty cells. Volts is written as 3, so -decimals does not shape CSV values.
TEST_F(SatelliteDecode, CsvHasTheFieldNamesAndEmptyCellsWhereAbsent) {
    const auto run = Decode({"--format", "csv", log_});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "kind;volts;safe;message;\r\n"
              "1;3;true;;\r\n"
              "2;;;hi, you;\r\n");
}

// Without its :field lines the same definition shows every value it reads,
// named by its path; the magic bytes are left out.
TEST_F(SatelliteDecode, WithoutFieldLinesEveryValueIsAFieldByItsPath) {
    // Cuts the text from "doc: |" up to "seq:", removing the whole doc block and its :field lines.
    // The rest of the definition is unchanged.
    std::string ksy = kDefinition;
    const std::size_t doc = ksy.find("doc: |");
    ksy.erase(doc, ksy.find("seq:") - doc);
    const auto run = RunDecoder(
        {"--satellite", dir_.Write("paths.ksy", test::Text(ksy)), "--format", "csv", log_});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "kind;payload.raw;payload.safe;payload.volts;payload.message;\r\n"
              "1;300;true;3;;\r\n"
              "2;;;;hi, you;\r\n");
}

// The text format applies -decimals and -unit, giving "3.00 V". The TLM run with --record 2 shows
// only the second beacon, with CRLF line ends.
TEST_F(SatelliteDecode, TextAndTlmShowNameValueAndUnit) {
    const auto text = Decode({"--format", "text", log_});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "#1  RX 2024-03-10 09:53:03  testsat\nkind = 1\nvolts = 3.00 V\nsafe = true\n\n"
              "#2  RX 2024-03-10 09:53:03  testsat\nkind = 2\nmessage = hi, you\n\n");
    const auto tlm = Decode({"--format", "tlm", "--record", "2", log_});
    ASSERT_EQ(tlm.status, 0) << tlm.err;
    EXPECT_EQ(tlm.out, "kind = 2\r\nmessage = hi, you\r\n");
}

// 2024-03-10 09:53:03 UTC is 1710064383 s. Both beacons share that second, so the second one gets
// one nanosecond more and neither point overwrites the other. Integer fields carry the line
// protocol's 'i' suffix.
TEST_F(SatelliteDecode, LineProtocolTagsTheSatelliteAndKeepsEachBeaconApart) {
    const auto run = Decode({"--format", "influx", log_});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "orvanta,satellite=testsat,time_source=rx kind=1i,volts=3,safe=true "
              "1710064383000000000\n"
              "orvanta,satellite=testsat,time_source=rx kind=2i,message=\"hi, you\" "
              "1710064383000000001\n");
}

// A hex list has no reception times: each point still gets a time, the
// run's start and a nanosecond more for each, so the database keeps them all.
TEST_F(SatelliteDecode, LineProtocolGivesBeaconsWithoutATimeTheRunsStart) {
    // "545301e80300" is kind 1 with raw 0x03E8 = 1000, so 10 V, and 0x00, so safe is false.
    // "5453026f6b" is a kind 2 message. The third line repeats the first and must still give its
    // own point.
    const std::string list =
        dir_.Write("frames.txt", test::Text("545301e80300\n5453026f6b\n545301e80300\n"));
    std::ostringstream out;
    const auto run = RunDecoder(
        {"--satellite", ksy_, "--format", "influx", "--input-format", "hex", list}, &out,
        [](DecodeCommand& command) { command.SetWallClock([] { return 1'700'000'000'000; }); });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(out.str(),
              "orvanta,satellite=testsat,time_source=run kind=1i,volts=10,safe=false "
              "1700000000000000000\n"
              "orvanta,satellite=testsat,time_source=run kind=2i,message=\"ok\" "
              "1700000000000000001\n"
              "orvanta,satellite=testsat,time_source=run kind=1i,volts=10,safe=false "
              "1700000000000000002\n");
}

// Names, units and the frame's texts come from outside: the text
// format, the TLM report and the notes on standard error show their
// controls escaped and their UTF-8 whole. The frame's text is ESC [ H BEL.
TEST(SatelliteDecodeTexts, ControlsFromTheDefinitionAndTheFrameAreEscaped) {
    // The :field name and the unit carry ESC and CR. The third :field names a path the definition
    // lacks, and its name ends in ESC. The frame "051b5b4807" gives volts 5 and four bytes of note
    // text.
    constexpr const char* kHostile = R"(meta:
  id: odd
  endian: le
doc: ":field volts\e[2J\rforged: volts\n:field note: note\n:field \u20ac\e: nowhere\n"
seq:
  - id: volts
    type: u1
    -unit: "\u20ac\e[31m"
  - id: note
    type: str
    size: 4
    encoding: UTF-8
)";
    test::TempDir dir;
    const std::string ksy = dir.Write("odd.ksy", test::Text(kHostile));
    const std::string list = dir.Write("frames.txt", test::Text("051b5b4807\n"));
    // The text and TLM formats must both escape the same controls as \xHH. The euro sign must pass
    // as its three UTF-8 bytes. Every run must also report the unknown field on standard error.
    const struct {
        const char* format;
        std::string shown;
    } cases[] = {
        {"text",
         "#1  RX -  odd\n"
         "volts\\x1b[2J\\x0dforged = 5 \xe2\x82\xac\\x1b[31m\n"
         "note = \\x1b[H\\x07\n\n"},
        {"tlm",
         "volts\\x1b[2J\\x0dforged = 5 \xe2\x82\xac\\x1b[31m\r\n"
         "note = \\x1b[H\\x07\r\n"},
    };
    for (const auto& c : cases) {
        const auto run =
            RunDecoder({"--satellite", ksy, "--format", c.format, "--input-format", "hex", list});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.shown) << c.format;
        EXPECT_NE(run.err.find("field '\xe2\x82\xac\\x1b' (nowhere) left out"), std::string::npos)
            << run.err;
    }
}

// The count line needs --stats. The reason quoted for the foreign frame names the magic and the
// offset 0 where its bytes first differ.
TEST_F(SatelliteDecode, OtherFramesAreCountedWithTheirReason) {
    const auto run = Decode({"--format", "jsonl", "--stats", log_});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("(2 beacons, 1 time stamp, 1 other frame)"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("frames not of testsat: magic: contents differ at 0"), std::string::npos)
        << run.err;
}

TEST_F(SatelliteDecode, StationListsAreReadWithTheDefinitionToo) {
    // The last line "00" holds too few bytes for the magic, so it gives no CSV row. Only the two
    // testsat frames are written.
    const std::string list = dir_.Write("frames.txt", test::Text("545301e80300\n5453026f6b\n00\n"));
    const auto run = Decode({"--format", "csv", "--input-format", "hex", list});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "kind;volts;safe;message;\r\n1;10;false;;\r\n2;;;ok;\r\n");
}

// Limits sections are named by field. Volts 3 is below both amber_low 4 and red_low 3.5, and
// red_low is the state reported. With --check that makes status 3.
TEST_F(SatelliteDecode, LimitsAndTheCheckGoByFieldName) {
    const std::string limits =
        dir_.Write("limits.ini", test::Text("[volts]\nred_low = 3.5\namber_low = 4\n"));
    const auto run = Decode({"--format", "jsonl", "--limits", limits, "--check", log_});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.out.find("\"limits\": {\"volts\": \"red_low\"}"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("record 1, received 2024-03-10 09:53:03: volts 3 V below red_low 3.5"),
              std::string::npos)
        << run.err;

    // A section named after something no field is called stops the run with status 2.
    const std::string captions =
        dir_.Write("captions.ini", test::Text("[Batt Volt]\nred_low = 1\n"));
    const auto refused = Decode({"--limits", captions, log_});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("no field is named \"Batt Volt\""), std::string::npos)
        << refused.err;
}

// A u2 with no endianness in meta or the field is refused at load, before the log is read: status
// 2 and no output. Column 11 is where "u2" starts on "    type: u2".
TEST_F(SatelliteDecode, AnUnusableDefinitionStopsTheRunBeforeItReads) {
    const std::string broken =
        dir_.Write("broken.ksy", test::Text("meta:\n  id: b\nseq:\n  - id: x\n    type: u2\n"));
    const auto run = RunDecoder({"--satellite", broken, "--format", "jsonl", log_});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(broken + ": line 5, column 11 (seq[0].type): 'u2' needs an endianness"),
              std::string::npos)
        << run.err;

    const auto missing = RunDecoder({"--satellite", (dir_ / "none.ksy").string(), log_});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("none.ksy"), std::string::npos) << missing.err;
}

// The same message frame comes from two station files 17 s apart. It must come out as one beacon
// naming both observers in order.
TEST_F(SatelliteDecode, MergeKeepsOneBeaconPerFrameHeardTwice) {
    const std::string a =
        dir_.Write("a.csv", test::Text("2024-03-10 09:53:03|5453026f6b||STATION-A\n"));
    const std::string b =
        dir_.Write("b.csv", test::Text("2024-03-10 09:53:20|5453026f6b||STATION-B\n"));
    const auto run = Decode({"--format", "jsonl", "--merge", a, b});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto beacon = nlohmann::json::parse(run.out);
    EXPECT_EQ(beacon["observers"], nlohmann::json::parse(R"(["STATION-A", "STATION-B"])"));
    EXPECT_EQ(beacon["fields"]["message"], "ok");
}

}  // namespace
}  // namespace orvanta::cli
