// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>

#include "BeaconBuilder.h"
#include "DecoderRun.h"
#include "KissWriter.h"
#include "TestBytes.h"

namespace orvanta::cli {
namespace {

namespace KissWriter = tools::KissWriter;

// orvanta-decode with a limits file: three beacons whose channel 0 ("abs SD
// log block") reads 3 (in bounds), 7 (amber) and 12 (red).
class LimitsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::Bytes log;
        KissWriter::AppendFrame(log, KissWriter::TimeStampFrame("2018-05-29 11:04:50"));
        for (int value : {3, 7, 12}) {
            KissWriter::AppendFrame(log, tools::BeaconBuilder().Int32(30, value).Frame());
        }
        log_ = dir_.Write("pass.kss", log);
        limits_ = WriteText("limits.ini", "[abs SD log block]\namber_high = 5\nred_high = 10\n");
    }

    std::string WriteText(const std::string& name, const std::string& text) {
        std::ofstream((dir_ / name).string()) << text;
        return (dir_ / name).string();
    }

    test::TempDir dir_;
    std::string log_, limits_;
};

TEST_F(LimitsCommandTest, JsonlTellsTheValuesOutOfBounds) {
    const test::DecoderRun run = test::RunDecoder({"-f", "jsonl", "--limits", limits_, log_});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<nlohmann::json> states;
    for (std::string line; std::getline(lines, line);) {
        states.push_back(nlohmann::json::parse(line).at("limits"));
    }
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0], nlohmann::json::object());
    EXPECT_EQ(states[1], nlohmann::json({{"abs SD log block", "amber_high"}}));
    EXPECT_EQ(states[2], nlohmann::json({{"abs SD log block", "red_high"}}));
    // Without limits the lines stay as they were.
    EXPECT_EQ(test::RunDecoder({"-f", "jsonl", log_}).out.find("limits"), std::string::npos);
}

TEST_F(LimitsCommandTest, CheckStatusesAndMessages) {
    const std::string amberOnly = WriteText("amber.ini", "[abs SD log block]\namber_high = 5\n");
    const std::string bad = WriteText("bad.ini", "[abs SD log block]\nred_high = ten\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"--limits", limits_, "--check", log_},
         3,
         "orvanta-decode: record 3, received 2018-05-29 11:04:50: abs SD log block 12 above "
         "red_high 10\n"},
        {{"--limits", amberOnly, "--check", log_}, 0, ""},
        {{"--limits", limits_, log_}, 0, ""},  // no check, no complaint
        {{"--check", log_}, 2, "--check requires --limits"},
        {{"--limits", bad, log_}, 2, bad + ": line 2: \"ten\" is not a number"},
        {{"--limits", (dir_ / "none.ini").string(), log_},
         2,
         "none.ini: No such file or directory"},
        // A log that cannot be read says more than the check.
        {{"--limits", limits_, "--check", log_, (dir_ / "none.kss").string()}, 1, "none.kss"},
    };
    for (const Case& c : cases) {
        const test::DecoderRun run = test::RunDecoder(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        }
    }
}

// What a limits file holds is quoted in messages with its control bytes as
// \xHH: an escape sequence could retitle the terminal, a NUL cut the message.
TEST_F(LimitsCommandTest, MessagesShowControlBytesEscaped) {
    const std::string odd =
        WriteText("odd.ini", std::string("[Batt\x1b]0;owned\x07 Volt") + '\0' + "]\n");
    const test::DecoderRun run = test::RunDecoder({"--limits", odd, log_});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("\"Batt\\x1b]0;owned\\x07 Volt\\x00\""), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
}

// A float channel that reads NaN cannot be within its limits: the check
// names it and fails instead of passing it unseen.
TEST_F(LimitsCommandTest, CheckNamesAValueThatIsNoNumber) {
    test::Bytes log;
    KissWriter::AppendFrame(log, KissWriter::TimeStampFrame("2018-05-29 11:04:50"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    KissWriter::AppendFrame(log, tools::BeaconBuilder().Float32(129, nan).Frame());
    KissWriter::AppendFrame(log, tools::BeaconBuilder().Float32(129, 0.5f).Frame());
    const std::string nanLog = dir_.Write("nan.kss", log);
    const std::string limits = WriteText("pos.ini", "[ADCS Pos X]\nred_low = -1\nred_high = 1\n");
    const test::DecoderRun run = test::RunDecoder({"--limits", limits, "--check", nanLog});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.err,
              "orvanta-decode: record 1, received 2018-05-29 11:04:50: ADCS Pos X is NaN, which no "
              "limit can judge\n");
}

// A value is written in the check's message as the CSV writes it, an
// infinite reading of a float channel included.
TEST_F(LimitsCommandTest, CheckWritesValuesAsTheCsvDoes) {
    test::Bytes log;
    KissWriter::AppendFrame(
        log, tools::BeaconBuilder().Float32(129, std::numeric_limits<float>::infinity()).Frame());
    KissWriter::AppendFrame(log, tools::BeaconBuilder().Float32(129, -0.1f).Frame());
    const std::string path = dir_.Write("floats.kss", log);
    const std::string limits =
        WriteText("floats.ini", "[ADCS Pos X]\nred_low = -0.05\nred_high = 1e6\n");
    const test::DecoderRun run = test::RunDecoder({"--limits", limits, "--check", path});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.err.find("record 1, no reception time: ADCS Pos X Inf above red_high 1000000\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("record 2, no reception time: ADCS Pos X -0.100000001490116 below "
                           "red_low -0.05\n"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace orvanta::cli
