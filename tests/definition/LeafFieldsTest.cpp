// SPDX-License-Identifier: GPL-3.0-or-later
// A definition without any `:field` line: every value it reads is a field
// named by its path, in the definition's order, the same for every frame;
// and definitions that would make too many are cut short with a note.
#include <gtest/gtest.h>

#include "DefinitionTestSupport.h"
#include "definition/LeafFields.h"

namespace orvanta::definition {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A magic byte and a pad (no fields), a nested header, a kind choosing the
// body (two types sharing `volts`, or a plain u2), a list of a literal count,
// a list to the end, a value instance and a positioned instance of a type.
constexpr const char* kProbe = R"(meta:
  id: probe
  endian: be
seq:
  - id: magic
    contents: [0xab]
  - id: header
    type: header
  - id: kind
    type: u1
  - size: 1
  - id: body
    type:
      switch-on: kind
      cases:
        1: power
        2: message
        3: u2
  - id: temps
    type: s1
    repeat: expr
    repeat-expr: 2
    -unit: degC
  - id: cells
    type: cell
    repeat: eos
instances:
  kind_twice:
    value: kind * 2
  again:
    pos: 1
    type: header
types:
  header:
    seq:
      - id: src
        type: u1
      - id: flags
        type: b4
      - id: mode
        type: b4
  power:
    seq:
      - id: volts
        type: u1
        -caption: Bus voltage
        -unit: V
    instances:
      milli:
        value: volts * 1000
  message:
    seq:
      - id: volts
        type: u1
      - id: note
        type: str
        size: 2
        encoding: ASCII
  cell:
    seq:
      - id: volts
        type: u1
)";

// Copies each channel's name in order, so the comparison checks the order as well as the names.
std::vector<std::string> Names(const Definition& d) {
    std::vector<std::string> names;
    for (const FieldChannel& c : d.channels) {
        names.push_back(c.name);
    }
    return names;
}

TEST(LeafFields, AreEveryValueByItsPathInTheDefinitionsOrder) {
    const Definition d = ReadDefinitionText(kProbe, "probe.ksy");
    // magic and the unnamed pad give no field. body stands for the u2 case, and body.volts merges
    // the volts of power and message. temps gives exactly two fields because its count is the
    // literal 2.
    std::vector<std::string> expected = {"header.src", "header.flags", "header.mode", "kind",
                                         "body",       "body.volts",   "body.milli",  "body.note",
                                         "temps[0]",   "temps[1]"};
    // cells repeats to the end, so its length varies by frame. Only its first kVaryingListItems
    // items become fields, which is what the one note reports.
    for (long i = 0; i < kVaryingListItems; ++i) {
        expected.push_back("cells[" + std::to_string(i) + "].volts");
    }
    expected.insert(expected.end(), {"kind_twice", "again.src", "again.flags", "again.mode"});
    EXPECT_EQ(Names(d), expected);
    // Index 5 is body.volts, so its caption and unit come from power's attribute even though
    // message also has volts.
    EXPECT_EQ(d.channels[5].caption, "Bus voltage");  // the first case's attribute
    EXPECT_EQ(d.channels[5].unit, "V");
    // Index 9 is temps[1]; the list's unit is given to each of its items.
    EXPECT_EQ(d.channels[9].unit, "degC");
    ASSERT_EQ(d.notes.size(), 1u);
    EXPECT_EQ(d.notes[0],
              "no :field line: a list whose length varies by frame gives fields for its first " +
                  std::to_string(kVaryingListItems) + " items (cells)");
}

// lines need only appear in the output; other lines may be present too.
struct ProbeFrame {
    const char* name;
    Bytes frame;
    std::vector<std::string> lines;  // each a line DecodeFields must give
};

class LeafFieldValues : public testing::TestWithParam<ProbeFrame> {};

TEST_P(LeafFieldValues, FollowTheFrame) {
    const Definition d = ReadDefinitionText(kProbe, "probe.ksy");
    // Wrapping the output in newlines lets each expected line match whole: "\nkind=1\n" cannot
    // match a line kind=12, and the first and last lines still match.
    const std::string fields = "\n" + test::DecodeFields(d, GetParam().frame) + "\n";
    for (const std::string& line : GetParam().lines) {
        EXPECT_NE(fields.find("\n" + line + "\n"), std::string::npos) << line << " in" << fields;
    }
}

// The four frames that pass the magic share 5, 0x3c before the kind and 0xfe, 3, 7 after the body.
// 0x3c splits into flags=3 and mode=12, 0xfe is -2 as s1, and again rereads the header from offset
// 1.
const std::vector<std::string> kHeaderLines = {"header.src=5", "header.flags=3", "header.mode=12",
                                               "temps[0]=-2",  "temps[1]=3",     "cells[0].volts=7",
                                               "again.src=5",  "again.flags=3",  "again.mode=12"};

// Takes the list by value and appends the shared lines to that copy.
std::vector<std::string> With(std::vector<std::string> lines) {
    lines.insert(lines.end(), kHeaderLines.begin(), kHeaderLines.end());
    return lines;
}

// Power reads kind 1 and body volts 12, so milli is 12000, and cells take 7 and 8. Message reads
// two more body bytes for note, leaving only cells[0]. PlainCase reads body as the big-endian u2
// 0x0102 = 258. UnknownKind reads no body at all. WrongMagic fails on its first byte, so only the
// failure line is checked.
INSTANTIATE_TEST_SUITE_P(
    Frames, LeafFieldValues,
    testing::Values(ProbeFrame{"Power",
                               {0xab, 5, 0x3c, 1, 0, 12, 0xfe, 3, 7, 8},
                               With({"kind=1", "kind_twice=2", "body absent", "body.volts=12",
                                     "body.milli=12000", "body.note absent", "cells[1].volts=8",
                                     "cells[2].volts absent", "cells[15].volts absent"})},
                    ProbeFrame{"Message",
                               {0xab, 5, 0x3c, 2, 0, 12, 'h', 'i', 0xfe, 3, 7},
                               With({"kind=2", "body absent", "body.volts=12", "body.milli absent",
                                     "body.note=\"hi\"", "cells[1].volts absent"})},
                    ProbeFrame{
                        "PlainCase",
                        {0xab, 5, 0x3c, 3, 0, 1, 2, 0xfe, 3, 7},
                        With({"kind=3", "body=258", "body.volts absent", "body.note absent"})},
                    ProbeFrame{"UnknownKind",
                               {0xab, 5, 0x3c, 9, 0, 0xfe, 3, 7},
                               With({"kind=9", "body absent", "body.volts absent"})},
                    ProbeFrame{"WrongMagic",
                               {0xac, 5, 0x3c, 9, 0, 0xfe, 3, 7},
                               {"fails: magic: contents differ at 0"}}),
    [](const testing::TestParamInfo<ProbeFrame>& info) { return std::string(info.param.name); });

// Definitions that would make very many fields, or walk for ever: cut
// short at once, with a note.
struct Flood {
    const char* name;
    std::string ksy;
    // The number of channels the definition must be cut to.
    std::size_t fields;
    // Text the first note must contain.
    const char* note;
};

class LeafFieldFloods : public testing::TestWithParam<Flood> {};

TEST_P(LeafFieldFloods, AreCutShortWithANote) {
    const Definition d = ReadDefinitionText(GetParam().ksy, "flood.ksy");
    // Each flood must still load, cut to the given number of channels, with its reason in the
    // first note.
    EXPECT_EQ(d.channels.size(), GetParam().fields);
    ASSERT_FALSE(d.notes.empty());
    EXPECT_NE(d.notes[0].find(GetParam().note), std::string::npos) << d.notes[0];
}

// A list of count rows, each a list of count cells of the given leaf, so the values multiply: 1000
// by 1000 u1 gives a million, far above the 1024 allowed.
std::string Nested(const std::string& count, const std::string& leaf) {
    return "meta:\n  id: f\nseq:\n  - id: a\n    type: row\n    repeat: expr\n    repeat-expr: " +
           count + "\ntypes:\n  row:\n    seq:\n      - id: b\n        type: cell\n" +
           "        repeat: expr\n        repeat-expr: " + count + "\n  cell:\n    seq:\n" + leaf;
}

// ListsOfNothing nests 10^12 by 10^12 cells of an unnamed byte, which names no value, so none are
// fields. TypeWithinItself keeps only head.v. LongNames drops the 300-character id and keeps
// short.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeafFieldFloods,
    testing::Values(
        Flood{"NestedLists", Nested("1000", "      - id: c\n        type: u1\n"), kMaxLeafFields,
              "more than 1024 values, so only the first 1024 are fields"},
        Flood{"ListsOfNothing", Nested("1000000000000", "      - size: 1\n"), 0,
              "values nested too many times over, so only the first 0 are fields"},
        Flood{"TypeWithinItself",
              "meta:\n  id: f\nseq:\n  - id: head\n    type: node\ntypes:\n  node:\n    seq:\n"
              "      - id: v\n        type: u1\n      - id: next\n        type: node\n"
              "        if: v != 0\n",
              1, "a type within itself gives fields at its first level only (node)"},
        Flood{"LongNames",
              "meta:\n  id: f\nseq:\n  - id: " + std::string(300, 'n') +
                  "\n    type: u1\n"
                  "  - id: short\n    type: u1\n",
              1, "longer than 256 characters are left out"}),
    [](const testing::TestParamInfo<Flood>& info) { return std::string(info.param.name); });

// A doc with `:field` lines keeps to them, even when none can be used.
TEST(LeafFields, AreNotMadeWhenTheDocHasFieldLines) {
    // x names no value, so no channel is made, yet no leaf fields are made in its place; one note
    // is left.
    const Definition d = ReadDefinitionText(
        "meta:\n  id: f\ndoc: |\n  :field x: nothing\nseq:\n  - id: a\n    type: u1\n", "f.ksy");
    EXPECT_TRUE(d.channels.empty());
    EXPECT_EQ(d.notes.size(), 1u);
}

}  // namespace
}  // namespace orvanta::definition
