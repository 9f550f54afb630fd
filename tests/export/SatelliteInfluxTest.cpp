// SPDX-License-Identifier: GPL-3.0-or-later
// A satellite defined by data as line protocol: every point has a time of
// its own, every field one type and a key the database keeps, whatever the
// definition names and reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "definition/DefinitionReader.h"
#include "definition/FrameParser.h"
#include "export/SatelliteInfluxWriter.h"

namespace orvanta {
namespace {

// Fields named "time" and "time_"; an unsigned 64-bit counter; a
// reading whose type the frame's kind chooses (u1 or f4); and a value
// instance that is an integer or a float by the frame.
constexpr const char* kOddDefinition = R"(meta:
  id: odd
  endian: le
doc: |
  :field time: time
  :field time_: later
  :field count: count
  :field reading: reading.value
  :field mixed: mixed
seq:
  - id: time
    type: u4
  - id: later
    type: u1
  - id: count
    type: u8
  - id: kind
    type: u1
  - id: reading
    type:
      switch-on: kind
      cases:
        1: small
        2: precise
instances:
  mixed:
    value: 'kind == 1 ? 7 : 0.5'
types:
  small:
    seq:
      - id: value
        type: u1
  precise:
    seq:
      - id: value
        type: f4
)";

using FrameBytes = std::vector<std::uint8_t>;

// time 1, later 2, count 5, kind 1, reading 5
const FrameBytes kSmall = {1, 0, 0, 0, 2, 5, 0, 0, 0, 0, 0, 0, 0, 1, 5};
// time 2, later 3, count 2^64 - 1, kind 2, reading 2.5
const FrameBytes kPrecise = {2,    0,    0,    0,    3, 0xFF, 0xFF, 0xFF, 0xFF,
                             0xFF, 0xFF, 0xFF, 0xFF, 2, 0,    0,    0x20, 0x40};

constexpr std::int64_t kRunStartMs = 1'700'000'000'000;
constexpr std::int64_t kReceivedMs = 1'710'064'383'000;

TEST(SatelliteInfluxWriter, EveryPointHasItsTimeAndEveryFieldOneType) {
    const definition::Definition satellite =
        definition::ReadDefinitionText(kOddDefinition, "odd.ksy");
    definition::FrameParser parser(satellite);
    SatelliteInfluxWriter writer("DL0 ABC", kRunStartMs);
    const struct {
        const FrameBytes& frame;
        std::optional<std::int64_t> rxMs;
        const char* line;
    } beacons[] = {
        // Without a reception time: the run's start, a nanosecond apart.
        {kSmall, std::nullopt,
         "orvanta,satellite=odd,station=DL0\\ ABC,time_source=run "
         "time__=1i,time_=2i,count=5i,reading=5,"
         "mixed=7i 1700000000000000000\n"},
        // 2^64 - 1 has no signed integer's text, 0.5 is no integer: left out.
        {kPrecise, std::nullopt,
         "orvanta,satellite=odd,station=DL0\\ ABC,time_source=run time__=2i,time_=3i,reading=2.5 "
         "1700000000000000001\n"},
        {kSmall, kReceivedMs,
         "orvanta,satellite=odd,station=DL0\\ ABC,time_source=rx "
         "time__=1i,time_=2i,count=5i,reading=5,"
         "mixed=7i 1710064383000000000\n"},
        {kPrecise, kReceivedMs,
         "orvanta,satellite=odd,station=DL0\\ ABC,time_source=rx time__=2i,time_=3i,reading=2.5 "
         "1710064383000000001\n"},
        {kSmall, std::nullopt,
         "orvanta,satellite=odd,station=DL0\\ ABC,time_source=run "
         "time__=1i,time_=2i,count=5i,reading=5,"
         "mixed=7i 1700000000000000002\n"},
    };
    for (const auto& b : beacons) {
        ASSERT_TRUE(parser.Parse(b.frame)) << parser.Failure();
        std::string line;
        EXPECT_TRUE(writer.Append(line, parser, b.rxMs));
        EXPECT_EQ(line, b.line);
    }
}

// The id is the satellite's tag; the value
// instance's type is the first value's, in a run that starts with a float.
TEST(SatelliteInfluxWriter, TagsTheIdAndTakesAnInstancesTypeFromItsFirstValue) {
    std::string ksy = kOddDefinition;
    const std::string id = "id: odd";
    ksy.replace(ksy.find(id), id.size(), "id: my_sat");
    const definition::Definition satellite = definition::ReadDefinitionText(ksy, "odd.ksy");
    definition::FrameParser parser(satellite);
    SatelliteInfluxWriter writer({}, kRunStartMs);
    std::string lines;
    for (const FrameBytes* frame : {&kPrecise, &kSmall}) {
        ASSERT_TRUE(parser.Parse(*frame)) << parser.Failure();
        EXPECT_TRUE(writer.Append(lines, parser, std::nullopt));
    }
    EXPECT_EQ(lines,
              "orvanta,satellite=my_sat,time_source=run time__=2i,time_=3i,reading=2.5,"
              "mixed=0.5 1700000000000000000\n"
              "orvanta,satellite=my_sat,time_source=run time__=1i,time_=2i,count=5i,reading=5,"
              "mixed=7 1700000000000000001\n");
}

}  // namespace
}  // namespace orvanta
