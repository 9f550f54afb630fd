// SPDX-License-Identifier: GPL-3.0-or-later
// Definitions written to crash, exhaust or stall the program, and YAML the
// reader must not take loosely: each is refused at load with its place, or
// fails its frame with the reason, within the budgets.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "DefinitionTestSupport.h"
#include "definition/SatelliteFrames.h"
#include "kiss/KissLogReader.h"

namespace orvanta::definition {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Repeated(const std::string& first, const std::string& each, int times) {
    std::string out = first;
    for (int i = 0; i < times; ++i) {
        out += each;
    }
    return out;
}

std::string ValueInstance(const std::string& expression) {
    return "meta:\n  id: h\ndoc: |\n  :field v: v\nseq:\n  - id: a\n    type: u1\n"
           "instances:\n  v:\n    value: " +
           expression + "\n";
}

// 10,000 names, then the enum map referred to by alias from 10,000 enums.
std::string EnumAliasBomb() {
    std::string ksy = "meta:\n  id: h\nenums:\n  e0: &big\n";
    for (int i = 0; i < 10000; ++i) {
        ksy += "    " + std::to_string(i) + ": n" + std::to_string(i) + "\n";
    }
    for (int i = 1; i < 10000; ++i) {
        ksy += "  e" + std::to_string(i) + ": *big\n";
    }
    return ksy;
}

// Each level a list of ten aliases to the level below: 10^9 nodes.
std::string SeqAliasBomb() {
    std::string ksy = "meta:\n  id: h\n-x:\n  l0: &l0 [a, a, a, a, a, a, a, a, a, a]\n";
    for (int level = 1; level < 10; ++level) {
        const std::string below = "*l" + std::to_string(level - 1);
        ksy += "  l" + std::to_string(level) + ": &l" + std::to_string(level) + " [";
        for (int i = 0; i < 10; ++i) {
            ksy += (i ? ", " : "") + below;
        }
        ksy += "]\n";
    }
    return ksy;
}

std::string ManyAttributes(int count) {
    std::string ksy = "meta:\n  id: h\nseq:\n";
    for (int i = 0; i < count; ++i) {
        ksy += "  - {id: a" + std::to_string(i) + ", type: u1}\n";
    }
    return ksy;
}

struct LoadCase {
    const char* name;
    std::string ksy;
    const char* message;  // what() must contain this
};

class HostileLoads : public testing::TestWithParam<LoadCase> {};

TEST_P(HostileLoads, AreRefusedWithTheirPlaceAndReason) {
    const std::string refusal = test::RefusalOf(GetParam().ksy, "h.ksy");
    EXPECT_NE(refusal.find(GetParam().message), std::string::npos) << refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileLoads,
    testing::Values(
        LoadCase{"LongSum", ValueInstance(Repeated("a", "+a", 40000)),
                 "line 10, column 12 (instances.v.value): expression '"},
        LoadCase{"LongSumReason", ValueInstance(Repeated("a", "+a", 300)),
                 "expression more than 256 operations deep"},
        LoadCase{"LongAnd", ValueInstance(Repeated("true", " and true", 50000)), "operations deep"},
        LoadCase{"LongChain", ValueInstance(Repeated("a", ".to_s.to_i", 50000)), "operations deep"},
        LoadCase{"EnumAliasBomb", EnumAliasBomb(), "aliases expand the definition beyond"},
        LoadCase{"SeqAliasBomb", SeqAliasBomb(), "aliases expand the definition beyond"},
        LoadCase{"TooManyAttributes", ManyAttributes(20000),
                 "line 16388, column 5 (seq[16384]): more than 16384 attributes"},
        LoadCase{"DeepBrackets",
                 "meta:\n  id: h\n-x: " + std::string(300000, '[') + std::string(300000, ']'),
                 "line 3, column 2005: more than 2000 brackets open at once"},
        LoadCase{"DuplicateKey", "meta:\n  id: h\nseq:\n  - id: a\n    type: u1\n    type: u2\n",
                 "line 6, column 5: the key 'type' is given twice in this map"},
        LoadCase{"DuplicateTopKey", "meta:\n  id: h\nseq: []\nseq: []\n",
                 "line 4, column 1: the key 'seq' is given twice"},
        LoadCase{"SecondDocument", "meta:\n  id: h\n---\nmeta:\n  id: g\n",
                 "a second YAML document (a definition is one document)"},
        LoadCase{"InvalidUtf8", "meta:\n  id: h\n  title: caf\xe9\n",
                 "line 3, column 13: the definition is not valid UTF-8"},
        LoadCase{"IdUpperCase", "meta:\n  id: Sat\n", "(meta.id): an id is a lower-case letter"},
        LoadCase{"IdEmpty", "meta:\n  id: ''\n", "(meta.id): an id is"},
        LoadCase{"IdControl", "meta:\n  id: \"a\\e[2J\"\n", "(meta.id): an id is"}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// What stays within the limits loads: aliases that add little, a sum of the
// longest length allowed, and a plain definition of very many attributes.
TEST(HostileLoads, WhatStaysWithinTheLimitsLoads) {
    EXPECT_NO_THROW(
        ReadDefinitionText("meta:\n  id: h\n  endian: le\nseq:\n  - &w {id: a, type: u2}\n"
                           "types:\n  t:\n    seq:\n      - *w\n",
                           "h.ksy"));
    EXPECT_NO_THROW(ReadDefinitionText(ValueInstance(Repeated("a", "+a", 250)), "h.ksy"));
    EXPECT_EQ(ReadDefinitionText(ManyAttributes(16384), "h.ksy").types[0].attributes.size(),
              16384u);
}

// A text of 1 MiB made by doubling (each making charged as work), held by
// an instance of each of many items, or turned round and cut in each.
std::string CostlyItems(const std::string& itemValue, int items) {
    std::string ksy =
        "meta:\n  id: h\ndoc: |\n  :field n: items[0].w\nseq:\n  - id: items\n    type: item\n"
        "    repeat: expr\n    repeat-expr: " +
        std::to_string(items) +
        "\ntypes:\n  item:\n    instances:\n      v:\n        value: " + itemValue +
        "\n      w:\n        value: v.length\n    seq:\n      - id: touch\n        size: 0\n"
        "        if: w > 0\ninstances:\n  t0:\n    value: '\"xxxxxxxx\"'\n";
    for (int i = 1; i <= 17; ++i) {
        ksy += "  t" + std::to_string(i) + ": {value: t" + std::to_string(i - 1) + " + t" +
               std::to_string(i - 1) + "}\n";
    }
    return ksy;
}

struct CostCase {
    const char* name;
    std::string ksy;
    const char* reason;
};

class HostileCosts : public testing::TestWithParam<CostCase> {};

TEST_P(HostileCosts, FailTheFrameWithTheReason) {
    Definition d;
    try {
        d = ReadDefinitionText(GetParam().ksy, "h.ksy");
    } catch (const DefinitionError& e) {
        FAIL() << e.what();
    }
    FrameParser parser(d);
    EXPECT_FALSE(parser.Parse(Bytes(4, 0x41)));
    EXPECT_NE(parser.Failure().find(GetParam().reason), std::string::npos) << parser.Failure();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileCosts,
    testing::Values(CostCase{"HeldTexts", CostlyItems("_root.t17", 1000), "8 MiB"},
                    CostCase{"ReversedTexts",
                             CostlyItems("_root.t17.reverse.substring(1, 100000)", 20000),
                             "steps for this frame"}),
    [](const testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

// Told to stop, a parse ends within its next few thousand steps, and a
// frame begun after it fails at once, uncounted.
TEST(StoppedParses, EndWithinTheFrame) {
    const Definition d = ReadDefinitionText(
        "meta:\n  id: h\nseq:\n  - id: x\n    type: u2le\n    repeat: expr\n"
        "    repeat-expr: 30000\n",
        "h.ksy");
    SatelliteFrames frames(d);
    long asked = 0;
    frames.SetStop([&asked] { return ++asked > 3; });
    const Bytes frame(60001, 0x41);
    EXPECT_FALSE(frames.IsBeacon(frame));
    EXPECT_LE(asked, 5);
    EXPECT_FALSE(frames.IsBeacon(frame));
    EXPECT_EQ(frames.OtherFrames(), 0u);
}

// However it reached the reader, a frame of 64 KiB or more is no beacon, and
// the reason says why.
TEST(LongFrames, AreNeverBeaconsAndSayWhy) {
    const Definition d =
        ReadDefinitionText("meta:\n  id: h\nseq:\n  - id: all\n    size-eos: true\n", "h.ksy");
    SatelliteFrames frames(d);
    EXPECT_TRUE(frames.IsBeacon(Bytes(SatelliteFrames::kMaxFrame - 1, 0)));
    EXPECT_FALSE(frames.IsBeacon(Bytes(SatelliteFrames::kMaxFrame, 0)));
    EXPECT_FALSE(frames.IsBeacon(Bytes(SatelliteFrames::kMaxFrame, 0), 70000));
    ASSERT_EQ(frames.FirstReasons().size(), 2u);
    EXPECT_EQ(frames.FirstReasons()[1], "a frame of 70000 bytes (beacons are shorter than 65536)");
}

// In a KISS log, a long frame with an escape (kept only in part) and one
// without (handed on whole) are both refused by the same rule.
TEST(LongFrames, InALogFollowOneRuleWithOrWithoutEscapes) {
    const Definition d =
        ReadDefinitionText("meta:\n  id: h\nseq:\n  - id: all\n    size-eos: true\n", "h.ksy");
    SatelliteFrames frames(d);
    struct Nothing : BeaconSink {
        void OnBeacon(std::span<const std::uint8_t>, std::string_view) override { ++beacons; }
        int beacons = 0;
    } sink;
    KissLogReader reader(sink);
    reader.SetBeaconRule(&frames);
    Bytes log = {0xC0, 0x00};
    log.insert(log.end(), 70000, 0x41);
    log.insert(log.end(), {0xC0, 0x00, 0xDB, 0xDC});
    log.insert(log.end(), 69999, 0x41);
    log.insert(log.end(), {0xC0, 0xC0, 0x00, 0x42, 0xC0});
    reader.Start();
    reader.Feed(log);
    const ReadingReport report = reader.Finish();
    EXPECT_EQ(report.Beacons, 1u);
    EXPECT_EQ(report.OtherFrames, 2u);
    EXPECT_EQ(sink.beacons, 1);
    EXPECT_EQ(frames.FirstReasons(),
              std::vector<std::string>{"a frame of 70001 bytes (beacons are shorter than 65536)"});
}

}  // namespace
}  // namespace orvanta::definition
