// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "TestBytes.h"
#include "cli/submit/StationCheck.h"
#include "cli/submit/StationSource.h"
#include "model/FileError.h"
#include "settings/ConfigurationReader.h"
#include "settings/Coordinate.h"

namespace orvanta::cli {
namespace {

// Checks how the station's settings are read and judged before a submission. Coordinate parses
// degrees written with an optional sign or hemisphere letter and writes them back with the letter;
// ConfigurationReader fills a Configuration from conf.ini text; StationSource::Load lays
// command-line options over the first conf.ini it finds. StationCheck::ForSubmit then turns the
// four text settings into a numeric station, or into one sentence naming each absent or bad
// setting. Settings stay text until that check, as a longitude of 12.5W becoming -12.5 shows.
TEST(CoordinateTest, ReadAsOperatorsWriteThem) {
    struct Case {
        const char* text;
        std::optional<double> latitude, longitude;
    };
    // Space around the text and the letter's case are ignored, and S and W negate; N or S makes
    // the text a latitude only, E or W a longitude only. Latitudes end at 90 and longitudes at
    // 180, either sign; exponents, nan, inf, a decimal comma, a doubled letter and a bare letter
    // are refused.
    const Case cases[] = {
        {"41.8", 41.8, 41.8},
        {" 41.8N ", 41.8, std::nullopt},
        {"33.92 s", -33.92, std::nullopt},
        {"-33.92", -33.92, -33.92},
        {"+12.5", 12.5, 12.5},
        {"12.5E", std::nullopt, 12.5},
        {"70.6w", std::nullopt, -70.6},
        {"90", 90, 90},
        {"90.0001", std::nullopt, 90.0001},
        {"-180", std::nullopt, -180},
        {"180.5", std::nullopt, std::nullopt},
        {"-41.8N", std::nullopt, std::nullopt},  // a sign and a hemisphere contradict
        {"N", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"1e1", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"41,8", std::nullopt, std::nullopt},
        {"41.8NN", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Each text goes through both parsers, so one case fixes both answers.
        EXPECT_EQ(Coordinate::ParseLatitude(c.text), c.latitude) << c.text;
        EXPECT_EQ(Coordinate::ParseLongitude(c.text), c.longitude) << c.text;
    }
}

TEST(CoordinateTest, WrittenWithTheHemisphere) {
    struct Case {
        double degrees;
        const char* latitude;
        const char* longitude;
    };
    // At most six decimals, with trailing zeros dropped: 48.1234567 becomes 48.123457. A value
    // that rounds to zero gets N or E, never S or W, and -89.9999999 rounds to 90 before its
    // letter is chosen.
    const Case cases[] = {
        {41.8, "41.8N", "41.8E"},
        {-33.92, "33.92S", "33.92W"},
        {12.5, "12.5N", "12.5E"},
        {0, "0N", "0E"},
        {-0.0, "0N", "0E"},
        {-0.0000001, "0N", "0E"},  // rounds to nothing: no southern zero
        {48.1234567, "48.123457N", "48.123457E"},
        {-89.9999999, "90S", "90W"},  // rounds up to the pole
    };
    for (const Case& c : cases) {
        // Latitude text is asked for only within 90 degrees; every case here passes, so both texts
        // are checked each time.
        if (std::fabs(c.degrees) <= 90) {
            EXPECT_EQ(Coordinate::LatitudeText(c.degrees), c.latitude) << c.degrees;
        }
        EXPECT_EQ(Coordinate::LongitudeText(c.degrees), c.longitude) << c.degrees;
    }
}

// Applies the text to a default Configuration and keeps only its station part, so the tests see
// what conf.ini alone gives.
StationSettings FromConf(const std::string& text) {
    Configuration config;
    ConfigurationReader::Apply(text, config);
    return config.Station;
}

TEST(StationSettingsTest, ConfIniStationSectionOrPlainKeys) {
    struct Case {
        std::string text;
        std::string callSign, noradId, latitude, longitude;
    };
    // Keys and section names match whatever their case or surrounding space, a carriage return
    // before a line end is dropped, keys before any section count as the station's, and keys under
    // other sections are ignored. Values are kept as written, such as 12.5E.
    const Case cases[] = {
        {"callsign = DL1abc\nnorad_id=43880\nLATITUDE = 41.8\nlongitude = 12.5E\n", "DL1abc",
         "43880", "41.8", "12.5E"},
        {"[station]\nCALLSIGN = K1AB\r\n[ other ]\nCALLSIGN = XX\n", "K1AB", "", "", ""},
        {" [Station] \nNORAD_ID = 1\n", "", "1", "", ""},
        {"[influx]\nCALLSIGN = XX\n[STATION]\nLATITUDE = -3\n", "", "", "-3", ""},
        {"CALLSIGN = A\n[station]\nCALLSIGN = B\n", "B", "", "", ""},   // the last one wins
        {"# CALLSIGN = A\n[station\nCALLSIGN = B\n", "B", "", "", ""},  // no section opened
    };
    for (const Case& c : cases) {
        // Every field is compared, so a key read into the wrong field fails too.
        const StationSettings got = FromConf(c.text);
        EXPECT_EQ(got.CallSign, c.callSign) << c.text;
        EXPECT_EQ(got.NoradId, c.noradId) << c.text;
        EXPECT_EQ(got.Latitude, c.latitude) << c.text;
        EXPECT_EQ(got.Longitude, c.longitude) << c.text;
    }
    // Another program's section does not change the window's keys either.
    Configuration config;
    // SCREENSHOT under another section is ignored and the default true stays, while IMAGE_PATH
    // under the station section still sets the image folder.
    ConfigurationReader::Apply("[other]\nSCREENSHOT = no\n[station]\nIMAGE_PATH = /a/\n", config);
    EXPECT_TRUE(config.ScreenshotShown);
    EXPECT_EQ(config.ImageFolder, "/a/");
}

TEST(StationSettingsTest, OptionsOverConfIniFoundAsTheWindowFindsIt) {
    test::TempDir dir;
    UserFolders folders;
    // Separate program and config folders inside the temporary folder, created so a conf.ini can
    // be written into each.
    folders.Program = dir / "bin";
    folders.Config = dir / "config";
    std::filesystem::create_directories(folders.Program);
    std::filesystem::create_directories(folders.Config);
    std::vector<std::string> notes;
    StationSettings options;
    // A command-line option, which must win over any file.
    options.Latitude = "1N";

    std::ofstream(folders.Config / "conf.ini") << "CALLSIGN = USER\nLATITUDE = 2\n";
    // With only the config folder's file, its call sign is read, while the option's latitude 1N
    // beats the file's 2.
    StationSettings got = StationSource::Load("", options, folders, notes);
    EXPECT_EQ(got.CallSign, "USER");
    EXPECT_EQ(got.Latitude, "1N");

    std::ofstream(folders.Program / "conf.ini") << "CALLSIGN = BESIDE\n";
    // Once a conf.ini sits beside the program, it is read instead of the config folder's.
    EXPECT_EQ(StationSource::Load("", options, folders, notes).CallSign, "BESIDE");

    std::ofstream(dir / "named.ini") << "[station]\nCALLSIGN = NAMED\n";
    // A named file wins over both folders, and its station section is read.
    EXPECT_EQ(StationSource::Load((dir / "named.ini").string(), options, folders, notes).CallSign,
              "NAMED");
    // Files that are found, and a named file that exists, leave no notes.
    EXPECT_TRUE(notes.empty());

    try {
        // A named file that does not exist throws FileError carrying the path as given, with no
        // falling back to the folders.
        StationSource::Load((dir / "none.ini").string(), options, folders, notes);
        ADD_FAILURE() << "a missing --config file is an error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Path(), (dir / "none.ini").string());
    }
    // A folder where the file should be is noted, not read.
    StationSource::Load(dir.Path().string(), options, folders, notes);
    // Only the folder case added a note, so exactly one is expected.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("not a regular file"), std::string::npos);
    // Unknown folders never mean the current one.
    EXPECT_EQ(StationSource::Load("", {}, UserFolders{}, notes).CallSign, "");
}

TEST(StationSettingsTest, SubmitNeedsEverySettingSound) {
    // The coordinates come in both forms, a plain number and one with a hemisphere letter.
    const StationSettings good{"DL1ABC-7", "43880", "41.8", "12.5W"};
    const StationCheck::Result ok = StationCheck::ForSubmit(good);
    ASSERT_TRUE(ok.Station) << ok.Problem;
    EXPECT_EQ(ok.Station->CallSign, "DL1ABC-7");
    EXPECT_EQ(ok.Station->NoradId, 43880u);
    EXPECT_DOUBLE_EQ(ok.Station->Latitude, 41.8);
    // The W turns 12.5 into -12.5 once the settings are checked.
    EXPECT_DOUBLE_EQ(ok.Station->Longitude, -12.5);

    struct Case {
        StationSettings settings;
        std::string problem;
    };
    // Absent settings are gathered into one sentence, joined by commas and a final and; bad ones
    // are quoted, named with where they come from, and joined by and. A NORAD id of 0 or -5 fails
    // the whole number from 1 on, and 91 fails the latitude.
    const Case cases[] = {
        {{},
         "--submit needs the station's call sign (--station or CALLSIGN in conf.ini), the "
         "satellite's NORAD id (--norad-id or NORAD_ID in conf.ini), the station's latitude "
         "(--latitude or LATITUDE in conf.ini) and the station's longitude (--longitude or "
         "LONGITUDE in conf.ini)"},
        {{"DL1ABC", "43880", "", "12.5"},
         "--submit needs the station's latitude (--latitude or LATITUDE in conf.ini)"},
        {{"DL 1", "43880", "41.8", "12.5"},
         "the station's call sign \"DL 1\" (--station or CALLSIGN in conf.ini) is not one word "
         "of printable characters"},
        {{"DL1ABC", "0", "91", "12.5"},
         "the satellite's NORAD id \"0\" (--norad-id or NORAD_ID in conf.ini) is not a whole "
         "number from 1 on and the station's latitude \"91\" (--latitude or LATITUDE in "
         "conf.ini) is not degrees within 90 N or S, such as 41.8 or 33.9S"},
        {{"DL1ABC", "-5", "41.8", "12.5"},
         "the satellite's NORAD id \"-5\" (--norad-id or NORAD_ID in conf.ini) is not a whole "
         "number from 1 on"},
    };
    for (const Case& c : cases) {
        const StationCheck::Result got = StationCheck::ForSubmit(c.settings);
        // On any problem no station is given, only the sentence.
        EXPECT_FALSE(got.Station);
        EXPECT_EQ(got.Problem, c.problem);
    }
}

}  // namespace
}  // namespace orvanta::cli
