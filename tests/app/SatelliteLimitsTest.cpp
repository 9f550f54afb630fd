// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteLimits.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SatelliteTestFiles.h"

namespace orvanta::app {
namespace {

namespace fs = std::filesystem;

// Fixture that gives each test its own "program" and "config" folders under the temp directory,
// plus the ax25_beacon definition the limits are read for. The folder name carries the process id,
// so test processes running at the same time use separate folders.
class SatelliteLimitsTest : public ::testing::Test {
  protected:
    SatelliteLimitsTest()
        : root_(fs::temp_directory_path() /
                ("orvanta-satellite-limits-" + std::to_string(::getpid()))),
          satellite_(test::TestDefinition("ax25_beacon")) {
        fs::create_directories(root_ / "program");
        fs::create_directories(root_ / "config");
    }
    // Removing the whole tree means a limits file written by one test is never found by the next.
    ~SatelliteLimitsTest() override { fs::remove_all(root_); }

    // Looks up a channel's index by its name. An unknown name yields 0, the first field, so the
    // name must match the definition exactly.
    std::size_t Field(const std::string& name) const {
        for (std::size_t i = 0; i < satellite_.channels.size(); ++i) {
            if (satellite_.channels[i].name == name) {
                return i;
            }
        }
        return 0;
    }

    fs::path root_;
    definition::Definition satellite_;
};

// The program's folder comes first, as with limits.ini; sections name fields.
TEST_F(SatelliteLimitsTest, ReadsTheSatellitesOwnFileByFieldName) {
    // The satellite's file name is built from the definition's name, as "limits-" + name + ".ini".
    EXPECT_EQ(SatelliteLimits::FileName(satellite_), "limits-ax25_beacon.ini");
    std::ofstream(root_ / "config" / "limits-ax25_beacon.ini")
        << "[batt_voltage]\namber_high = 7\nred_high = 8\n";
    // A generic limits.ini sits in the same folder, but the result names the satellite's own file,
    // and its limits are the ones applied.
    std::ofstream(root_ / "config" / "limits.ini") << "[CDH Batt Volt]\nred_low = 6\n";
    const auto result = SatelliteLimits::Load(satellite_, {root_ / "program", root_ / "config"});
    EXPECT_TRUE(result.Problem.empty()) << result.Problem;
    EXPECT_EQ(result.File, root_ / "config" / "limits-ax25_beacon.ini");
    ASSERT_EQ(result.Table.Size(), satellite_.channels.size());
    // 7.412 lies above amber_high 7 and below red_high 8, so it is AmberHigh. 8.2 passes red_high
    // and so is RedHigh.
    EXPECT_EQ(result.Table.StateOf(Field("batt_voltage"), 7.412), LimitState::AmberHigh);
    EXPECT_EQ(result.Table.StateOf(Field("batt_voltage"), 8.2), LimitState::RedHigh);
    // obc_temp has no section in the file, so it has no limits at all rather than default ones.
    EXPECT_EQ(result.Table.For(Field("obc_temp")), nullptr);
}

TEST_F(SatelliteLimitsTest, AnUnsoundFileGivesNoLimitsAndNamesItsLine) {
    std::ofstream(root_ / "program" / "limits-ax25_beacon.ini")
        << "[batt_voltage]\nred_high = 8\n[Battery voltage]\nred_low = 6\n";
    const auto result = SatelliteLimits::Load(satellite_, {root_ / "program", root_ / "config"});
    EXPECT_NE(result.Problem.find("limits-ax25_beacon.ini"), std::string::npos) << result.Problem;
    // The problem names both the file and the line, so an operator can find it.
    EXPECT_NE(result.Problem.find("line 3"), std::string::npos) << result.Problem;
    // One bad line rejects the whole file: even batt_voltage, whose section came before it, gets
    // no limits.
    EXPECT_EQ(result.Table.For(Field("batt_voltage")), nullptr);
}

TEST_F(SatelliteLimitsTest, WithoutAFileThereAreNoLimits) {
    // Neither folder holds a file, and that is not an error: File and Problem stay empty.
    const auto result = SatelliteLimits::Load(satellite_, {root_ / "program", root_ / "config"});
    EXPECT_TRUE(result.File.empty());
    EXPECT_TRUE(result.Problem.empty());
    // The table still has one entry per field, all without limits.
    EXPECT_EQ(result.Table.Size(), satellite_.channels.size());
}

}  // namespace
}  // namespace orvanta::app
