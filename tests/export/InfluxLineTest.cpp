// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <sstream>

#include "export/InfluxFieldKeys.h"
#include "export/InfluxLineWriter.h"
#include "export/InfluxPointTimes.h"
#include "export/LineProtocol.h"
#include "model/ChannelCatalogue.h"

namespace orvanta {
namespace {

// FromCaption lowers letters, turns each run of other characters into one '_' and trims '_' from
// both ends. Bytes above 0x7F count as other characters, so "Temp\xB0 \xC4u\xDF" gives temp, one
// '_' for the three-byte run, then u, and the trailing \xDF is dropped. A caption that leaves
// nothing becomes "channel".
TEST(InfluxFieldKeys, DerivesAKeyFromACaption) {
    const struct {
        std::string_view caption;
        const char* key;
    } cases[] = {
        {"abs SD log block", "abs_sd_log_block"},
        {"Batt Temp #1", "batt_temp_1"},
        {"Radio RSSI (time)", "radio_rssi_time"},
        {"3V3/5V Conv Temp", "3v3_5v_conv_temp"},
        {"ADCS Att_B0", "adcs_att_b0"},
        {"  --Lead and trail--  ", "lead_and_trail"},
        {"Temp\xB0 \xC4u\xDF", "temp_u"},  // letters beyond ASCII are not key characters
        {"#*!", "channel"},
        {"", "channel"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InfluxFieldKeys::FromCaption(c.caption), c.key) << c.caption;
    }
}

// A repeat gains a numeric suffix, counted up until the key is free. "radio temp 2" becomes
// radio_temp_2_2 because radio_temp_2 was already given out, and the second "Radio Temp" finds
// radio_temp and radio_temp_2 taken, so it becomes radio_temp_3.
TEST(InfluxFieldKeys, RepeatedCaptionsGetNumberedKeys) {
    const std::string_view captions[] = {"Radio Temp", "Radio-Temp", "radio temp 2", "Radio Temp"};
    EXPECT_EQ(
        InfluxFieldKeys::Unique(captions),
        (std::vector<std::string>{"radio_temp", "radio_temp_2", "radio_temp_2_2", "radio_temp_3"}));
}

// A definition's field names are its keys, but the database drops a field
// named "time", and no two keys may meet in one line.
TEST(InfluxFieldKeys, FieldNamesKeepTheirNamesButTimeAndRepeats) {
    // Keys are the names with space, comma and '=' escaped and control characters written as '_'.
    // A "time" key takes underscores until it meets no name anywhere in the list, so beside
    // "time_" and "time__" it becomes "time___". Other repeats take one more underscore each, in
    // list order, as the "x_" case shows. Case matters, so "Time" is kept.
    const struct {
        std::vector<std::string_view> names;
        std::vector<std::string> keys;
    } cases[] = {
        {{"volts", "time"}, {"volts", "time_"}},
        {{"time", "time_"}, {"time__", "time_"}},
        {{"time_", "time", "time__"}, {"time_", "time___", "time__"}},
        {{"Time", "timestamp"}, {"Time", "timestamp"}},
        {{"a b", "a,b=c"}, {"a\\ b", "a\\,b\\=c"}},
        {{"x\x01", "x\x02", "x_"}, {"x_", "x__", "x___"}},  // controls become "_" alike
        {{""}, {"_"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InfluxFieldKeys::ForFields(c.names), c.keys) << c.names.front();
    }
}

// The writer's keys carry their '=' and follow catalogue order; the set must be as large as the
// list, so no two channels share a key even where their captions reduce alike.
TEST(InfluxFieldKeys, EveryChannelHasItsOwnKey) {
    const InfluxLineWriter writer;
    const auto& keys = writer.FieldKeys();
    ASSERT_EQ(keys.size(), ChannelCatalogue::Count);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), ChannelCatalogue::Count);
    EXPECT_EQ(keys[17], "radio_temp=");
    EXPECT_EQ(keys[56], "radio_temp_2=");
    EXPECT_EQ(keys[0], "abs_sd_log_block=");
    EXPECT_EQ(keys[75], "adcs_img_pkts=");
}

// A key escapes space, comma and '=', while a measurement escapes only space and comma. Both write
// control characters, DEL and a trailing backslash as '_', since a trailing backslash would escape
// whatever follows. A backslash elsewhere is kept, so "\\," becomes that backslash followed by an
// escaped comma, and UTF-8 bytes pass through.
TEST(LineProtocol, EscapesWhatWouldSplitALine) {
    const struct {
        std::string_view text;
        const char* key;
        const char* measurement;
    } cases[] = {
        {"ORVSAT", "ORVSAT", "ORVSAT"},
        {"a b,c=d", "a\\ b\\,c\\=d", "a\\ b\\,c=d"},
        {"line\nbreak\ttab\x7f", "line_break_tab_", "line_break_tab_"},
        {"back\\slash", "back\\slash", "back\\slash"},
        {"ends\\", "ends_", "ends_"},
        {"\\,", "\\\\,", "\\\\,"},
        {"caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        std::string key, measurement;
        LineProtocol::AppendKey(key, c.text);
        LineProtocol::AppendMeasurement(measurement, c.text);
        EXPECT_EQ(key, c.key) << c.text;
        EXPECT_EQ(measurement, c.measurement) << c.text;
    }
}

// The text is the shortest one that reads back to the same double, and 1e21 takes exponent form.
// NaN and infinities return false and append nothing, leaving the caller's "x=" alone.
TEST(LineProtocol, WritesFloatsThatReadBackAndLeavesOutNonNumbers) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* text;  // nullptr: left out
    } cases[] = {
        {112, "112"},
        {-10, "-10"},
        {0.1, "0.1"},
        {3.2640000000000002, "3.2640000000000002"},
        {-0.08454570919275284, "-0.08454570919275284"},
        {1e21, "1e+21"},
        {std::nan(""), nullptr},
        {inf, nullptr},
        {-inf, nullptr},
    };
    for (const auto& c : cases) {
        std::string text = "x=";
        const bool written = LineProtocol::AppendFloat(text, c.value);
        EXPECT_EQ(written, c.text != nullptr) << c.value;
        EXPECT_EQ(text, std::string("x=") + (c.text ? c.text : "")) << c.value;
    }
}

// Channel i holds the value i, so each key's value in a written line shows its channel index.
BeaconRecord Beacon() {
    BeaconRecord beacon;
    for (std::size_t i = 0; i < beacon.Values.size(); ++i) {
        beacon.Values[i] = static_cast<double>(i);
    }
    beacon.AddressLabel = "ORVGND -> ORVSAT";
    beacon.ObcSeconds = 581468663;  // 2018-06-05T11:04:23
    beacon.RxUnixMs = 1528196700123;
    return beacon;
}

// Each call uses a fresh writer, so no earlier beacon has taken a slot under the stamp.
std::string LineOf(InfluxLineWriter&& writer, const BeaconRecord& beacon) {
    std::ostringstream out;
    writer.Write(out, beacon);
    return out.str();
}

TEST(InfluxLineWriter, WritesTagsFieldsAndTheReceptionTime) {
    // The station's space is escaped as in any tag; the substr ends at the first space after it,
    // which closes the tag set.
    const std::string line = LineOf(InfluxLineWriter("DL0 ABC"), Beacon());
    EXPECT_EQ(line.substr(0, line.find(' ', line.find("DL0\\ ") + 5)),
              "orvanta,satellite=ORVSAT,station=DL0\\ ABC,time_source=rx");
    EXPECT_NE(line.find(" abs_sd_log_block=0,sd_offset_events=1,"), std::string::npos);
    EXPECT_NE(line.find(",radio_temp=17,"), std::string::npos);
    EXPECT_NE(line.find(",radio_temp_2=56,"), std::string::npos);
    // The on-board second 581468663 names the nanosecond below the stamp.
    EXPECT_NE(line.find(",adcs_img_pkts=75 1528196700123468663\n"), std::string::npos);
    // Three tags plus 76 fields, each with one '='.
    EXPECT_EQ(std::count(line.begin(), line.end(), '='), 3 + 76);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
}

// StampOf prefers the reception time, milliseconds times 10^6, even when negative. Without one, or
// when the product would overflow int64 (max / 1000 times 10^6 exceeds max), it takes the on-board
// second and sets obc as the source.
TEST(InfluxLineWriter, FallsBackToTheOnBoardTimeAndSaysSo) {
    BeaconRecord beacon = Beacon();
    const struct {
        std::optional<std::int64_t> rxMs;
        std::int64_t ns;
        std::string_view source;
    } cases[] = {
        {1528196700123, 1528196700123000000, "rx"},
        {-1000, -1000000000, "rx"},
        {std::nullopt, 1528196663000000000, "obc"},
        {std::numeric_limits<std::int64_t>::max() / 1000, 1528196663000000000, "obc"},
    };
    for (const auto& c : cases) {
        beacon.RxUnixMs = c.rxMs;
        const auto stamp = InfluxPointTimes::StampOf(beacon);
        EXPECT_EQ(stamp.Ns, c.ns);
        EXPECT_EQ(stamp.Source, c.source);
    }
    beacon.RxUnixMs.reset();
    const std::string line = LineOf(InfluxLineWriter(), beacon);
    // With no station given, the station tag is left out.
    EXPECT_EQ(line.rfind("orvanta,satellite=ORVSAT,time_source=obc abs_sd_log_block=0,", 0), 0u);
    // The obc stamp still gets slot 468663 below it, which is 581468663 mod 10^6.
    EXPECT_NE(line.find(" 1528196663000468663\n"), std::string::npos);
}

// Channel 0 is NaN and channel 40 is infinity; both are dropped, so the fields start at channel 1
// and 39 is followed by 41.
TEST(InfluxLineWriter, LeavesOutValuesWithoutANumber) {
    BeaconRecord beacon = Beacon();
    beacon.Values[0] = std::nan("");
    beacon.Values[40] = std::numeric_limits<double>::infinity();
    const std::string line = LineOf(InfluxLineWriter(), beacon);
    EXPECT_NE(line.find("time_source=rx sd_offset_events=1,"), std::string::npos);
    EXPECT_NE(line.find(",battery_monitor=39,temp_2=41,"), std::string::npos) << line;
    EXPECT_EQ(line.find("=nan"), std::string::npos);
    EXPECT_EQ(line.find("=inf"), std::string::npos);

    beacon.Values.fill(std::nan(""));
    std::string text = "kept";
    // With no field left there is no line: Append returns false and leaves the caller's text
    // untouched.
    EXPECT_FALSE(InfluxLineWriter().Append(text, beacon));
    EXPECT_EQ(text, "kept");
}

// SatelliteOf takes what follows "-> " with trailing spaces cut, reads its bytes in a single-byte
// code page and writes them as UTF-8. With nothing there, or no arrow, the result is empty.
TEST(InfluxLineWriter, TakesTheSatelliteFromTheAddressLine) {
    const struct {
        std::string_view label;
        const char* satellite;
    } cases[] = {
        {"ORVGND -> ORVSAT", "ORVSAT"},
        {"ORVGND -> OR    ", "OR"},
        {"ORVGND -> \xC4SAT", "\xC3\x84SAT"},  // the address's code page, as UTF-8
        {"ORVGND ->       ", ""},
        {"no arrow", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InfluxLineWriter::SatelliteOf(c.label), c.satellite) << c.label;
    }
    BeaconRecord beacon = Beacon();
    beacon.AddressLabel = "ORVGND ->       ";
    // An empty satellite drops its tag, and with no station tag either, the line goes straight to
    // time_source.
    EXPECT_EQ(LineOf(InfluxLineWriter(), beacon).rfind("orvanta,time_source=rx ", 0), 0u);
}

// Beacons in reading order, each with its reception stamp and on-board
// second, and the nanosecond each point gets below its stamp.
TEST(InfluxPointTimes, BeaconsUnderOneStampGetPointsOfTheirOwn) {
    // A slot starts at the on-board second modulo Slots, taken as non-negative, so -1 lands on the
    // last slot. If another beacon under the same stamp already holds it, the next free slot is
    // taken, wrapping past the last to 0; seconds 17, 17, 18, 17 give 17, 18, 19, 20. Only the
    // latest stamp's slots are remembered, so a new or returning stamp starts afresh.
    constexpr std::int64_t last = InfluxPointTimes::Slots - 1;
    struct Heard {
        std::optional<std::int64_t> rxMs;
        std::int32_t obc;
        std::int64_t slot;
    };
    const struct {
        const char* name;
        std::vector<Heard> beacons;
    } cases[] = {
        {"one stamp, on-board seconds apart",
         {{1000, 581468663, 468663}, {1000, 581468673, 468673}, {1000, 581468683, 468683}}},
        {"the same on-board second twice under one stamp",
         {{1000, 17, 17}, {1000, 17, 18}, {1000, 18, 19}, {1000, 17, 20}}},
        {"the last slot taken: on from the first",
         {{1000, static_cast<std::int32_t>(last), last},
          {1000, static_cast<std::int32_t>(last), 0}}},
        {"a new stamp frees the slots", {{1000, 17, 17}, {1000, 17, 18}, {1001, 17, 17}}},
        {"a stamp that comes back starts afresh", {{1000, 5, 5}, {1001, 5, 5}, {1000, 5, 5}}},
        {"an on-board clock before its epoch", {{1000, -1, last}, {1000, -1'000'001, 0}}},
        {"no reception time: the on-board second is the stamp",
         {{std::nullopt, 40, 40}, {std::nullopt, 40, 41}, {std::nullopt, 41, 41}}},
    };
    for (const auto& c : cases) {
        InfluxPointTimes times;
        for (std::size_t i = 0; i < c.beacons.size(); ++i) {
            BeaconRecord beacon;
            beacon.RxUnixMs = c.beacons[i].rxMs;
            beacon.ObcSeconds = c.beacons[i].obc;
            const auto stamp = InfluxPointTimes::StampOf(beacon);
            const auto point = times.Next(beacon);
            // The slot is measured from the beacon's own stamp; without a reception time that
            // stamp is its own on-board second, so second 41 sits at slot 41 under a stamp of its
            // own.
            EXPECT_EQ(point.Ns - stamp.Ns, c.beacons[i].slot) << c.name << ", beacon " << i + 1;
            EXPECT_EQ(point.Source, stamp.Source) << c.name;
        }
    }
}

// Slots calls with one beacon must fill every slot exactly once; seen makes a repeat or an
// out-of-range slot fail at once.
TEST(InfluxPointTimes, AStampOfAMillionBeaconsOfOneSecondStillParts) {
    InfluxPointTimes times;
    BeaconRecord beacon = Beacon();
    std::vector<bool> seen(InfluxPointTimes::Slots);
    const std::int64_t base = InfluxPointTimes::StampOf(beacon).Ns;
    for (std::int64_t i = 0; i < InfluxPointTimes::Slots; ++i) {
        const std::int64_t slot = times.Next(beacon).Ns - base;
        ASSERT_TRUE(slot >= 0 && slot < InfluxPointTimes::Slots && !seen[slot]) << i;
        seen[slot] = true;
    }
    // Every slot taken: the beacon's own, shared.
    EXPECT_EQ(times.Next(beacon).Ns - base, 468663);
}

// A log whose beacons share one stamp: a line per beacon at a time of its
// own, and the same times when the log is written again.
TEST(InfluxLineWriter, EveryBeaconUnderOneStampIsItsOwnPoint) {
    // 120 beacons under one reception stamp, with on-board seconds repeating after 60, so the
    // second half lands on slots the first half took and must move on.
    const auto linesOf = [](InfluxLineWriter writer) {
        std::vector<std::string> lines;
        BeaconRecord beacon = Beacon();
        for (int i = 0; i < 120; ++i) {
            beacon.ObcSeconds = 581468663 + 10 * (i % 60);  // the on-board clock reset halfway
            std::string line;
            EXPECT_TRUE(writer.Append(line, beacon));
            lines.push_back(line);
        }
        return lines;
    };
    const std::vector<std::string> lines = linesOf(InfluxLineWriter("DL0ABC"));
    std::set<std::string> times;
    for (const std::string& line : lines) {
        const std::string time = line.substr(line.rfind(' ') + 1);
        // Every point stays inside the reception millisecond, keeping the stamp's 13 digits.
        EXPECT_EQ(time.substr(0, 13), "1528196700123") << line;
        times.insert(time);
    }
    EXPECT_EQ(times.size(), lines.size());
    // A second fresh writer fed the same beacons must give the same lines, so slots depend only on
    // the beacons and their order.
    EXPECT_EQ(linesOf(InfluxLineWriter("DL0ABC")), lines);
}

}  // namespace
}  // namespace orvanta
