// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a definition: what it is refused for, and where the message says
// the fault is; the channels taken from its doc.
#include <gtest/gtest.h>

#include "DefinitionTestSupport.h"
#include "definition/DefinitionReader.h"

namespace orvanta::definition {
namespace {

// One definition that must be refused: name labels the test instance, and message is a fragment
// the refusal must contain.
struct Refusal {
    const char* name;
    const char* ksy;
    const char* message;  // the whole of what() must contain this
};

class RefusedDefinitions : public testing::TestWithParam<Refusal> {};

// rfind at 0 checks that the refusal starts with the file name. The fragment then fixes the
// 1-based line and column and the key path.
TEST_P(RefusedDefinitions, NameFileLineColumnKeyAndReason) {
    const std::string refusal = test::RefusalOf(GetParam().ksy, "sat.ksy");
    EXPECT_EQ(refusal.rfind("sat.ksy: ", 0), 0u) << refusal;
    EXPECT_NE(refusal.find(GetParam().message), std::string::npos) << refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedDefinitions,
    testing::Values(
        Refusal{"Imports", "meta:\n  id: a\n  imports:\n    - b\n",
                "sat.ksy: line 3, column 3 (meta.imports): imports of other definitions are not "
                "supported"},
        Refusal{"CustomProcess",
                "meta:\n  id: a\nseq:\n  - id: x\n    size: 2\n    process: my.unscramble(3)\n",
                "line 6, column 14 (seq[0].process): custom process routine 'my.unscramble(3)' is "
                "not supported"},
        Refusal{"Zlib", "meta:\n  id: a\nseq:\n  - id: x\n    size: 2\n    process: zlib\n",
                "(seq[0].process): process 'zlib' is not supported"},
        Refusal{"Params", "meta:\n  id: a\ntypes:\n  t:\n    params:\n      - id: n\n",
                "line 5, column 5 (types.t.params): parametric types are not supported"},
        Refusal{"UnknownType", "meta:\n  id: a\nseq:\n  - id: x\n    type: u3\n",
                "line 5, column 11 (seq[0].type): unknown type 'u3'"},
        Refusal{"NoEndian", "meta:\n  id: a\nseq:\n  - id: x\n    type: u2\n",
                "'u2' needs an endianness"},
        Refusal{"UnknownName", "meta:\n  id: a\ninstances:\n  v:\n    value: y + 1\n",
                "line 5, column 12 (instances.v.value): unknown name 'y' in 'y + 1'"},
        Refusal{"BadExpression", "meta:\n  id: a\ninstances:\n  v:\n    value: 1 +\n",
                "expression '1 +': expression ends early"},
        Refusal{"UnknownEnum", "meta:\n  id: a\ninstances:\n  v:\n    value: kind::x\n",
                "unknown enum in 'kind::x'"},
        Refusal{"UnknownKey", "meta:\n  id: a\nseq:\n  - id: x\n    type: u1\n    sise: 3\n",
                "unknown key 'sise'"},
        Refusal{"BadYaml", "meta:\n  id: a\nseq: [\n", "sat.ksy: line"},
        Refusal{"NoMeta", "seq: []\n", "a definition needs meta"},
        Refusal{
            "Encoding",
            "meta:\n  id: a\nseq:\n  - id: x\n    type: str\n    size: 2\n    encoding: EBCDIC\n",
            "encoding 'EBCDIC' is not supported"},
        Refusal{"StrWithoutSize",
                "meta:\n  id: a\nseq:\n  - id: x\n    type: str\n    encoding: ASCII\n",
                "str needs a size"},
        Refusal{"SwitchKey",
                "meta:\n  id: a\nseq:\n  - id: k\n    type: u1\n  - id: x\n    type:\n      "
                "switch-on: k\n"
                "      cases:\n        k: u1\n",
                "a case key must be a constant"},
        Refusal{"DeepExpression",
                "meta:\n  id: a\ninstances:\n  v:\n    value: "
                "((((((((((((((((((((((((((((((((((((((((((((((((((((("
                "((((((((((((((((((((((((((((((((((((((((((((((((((((((1)))))))))))))))))))))))))))"
                ")))))))))"
                "))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))\n",
                "nested too deeply"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Channels come only from the ":field name: path" lines of doc. Their caption, unit and decimals
// come from the -caption, -unit and -decimals keys of the attribute the path ends at.
TEST(DefinitionChannels, ComeFromTheDocInOrderWithTheirPresentation) {
    const Definition d = ReadDefinitionText(R"(meta:
  id: sat
  title: A test satellite
  endian: be
doc: |
  Telemetry.
  :field voltage: power.volts
  :field second_cell: power.cells[1]
  :field typo: power.vlots
  :field trailing: power.
  :field voltage: power.raw
  :field volts: power.volts
seq:
  - id: power
    type: power
types:
  power:
    seq:
      - id: raw
        type: u2
        -caption: Battery
      - id: cells
        type: u1
        repeat: expr
        repeat-expr: 2
        -unit: V
    instances:
      volts:
        value: raw * 0.01
        -caption: Battery voltage
        -unit: V
        -decimals: 2
)",
                                            "sat.ksy");
    EXPECT_EQ(d.id, "sat");
    EXPECT_EQ(d.title, "A test satellite");
    // Six lines give three channels: voltage, second_cell and volts. The duplicate voltage line
    // merges into the first, and the lines naming power.vlots and "power." are only noted.
    ASSERT_EQ(d.channels.size(), 3u);
    EXPECT_EQ(d.channels[2].caption, "Battery voltage");
    EXPECT_EQ(d.channels[2].unit, "V");
    EXPECT_EQ(d.channels[2].decimals, 2);
    // A name given twice keeps the later line, in the first one's place.
    EXPECT_EQ(d.channels[0].name, "voltage");
    // The caption "Battery" comes from raw, the attribute the later voltage line points at, not
    // from the volts instance of the first line.
    EXPECT_EQ(d.channels[0].path, "power.raw");
    EXPECT_EQ(d.channels[0].caption, "Battery");
    EXPECT_EQ(d.channels[1].name, "second_cell");
    EXPECT_EQ(d.channels[1].unit, "V");
    // The last step of power.cells[1] carries index 1, and the channel takes its unit "V" from the
    // cells list.
    EXPECT_EQ(d.channels[1].steps.back().index, 1);
    // Unlike the refusals in FieldLines below, a misspelt attribute or an unfinished path becomes
    // a note, and the definition still loads.
    ASSERT_EQ(d.notes.size(), 3u);
    EXPECT_NE(d.notes[0].find("no attribute 'vlots'"), std::string::npos) << d.notes[0];
    EXPECT_NE(d.notes[1].find("not a field path"), std::string::npos) << d.notes[1];
    EXPECT_EQ(d.notes[2],
              "field 'voltage': ':field voltage: power.volts' is replaced by the later "
              "':field voltage: power.raw'");
}

// A definition with one `:field` line: a type holding a value, a list of
// them, a list of values, a switch of types, a switch that may read a
// value, and a value instance.
std::string WithFieldLine(const std::string& line) {
    return "meta:\n  id: sat\ndoc: |\n  " + line + R"(
seq:
  - id: power
    type: power
  - id: blocks
    type: power
    repeat: expr
    repeat-expr: 2
  - id: raw
    type: u1
    repeat: eos
  - id: body
    type:
      switch-on: power.volts
      cases:
        1: power
  - id: mixed
    type:
      switch-on: power.volts
      cases:
        1: power
        2: u1
instances:
  derived:
    value: power
types:
  power:
    seq:
      - id: volts
        type: u1
)";
}

struct FieldLine {
    const char* name;
    const char* line;
    const char* reason;  // empty when the line is taken
};

class FieldLines : public testing::TestWithParam<FieldLine> {};

// A path that names attributes all along but could never give a value is
// refused at load, at the doc, naming the line; one that may is taken.
TEST_P(FieldLines, ThatCanNeverHaveAValueAreRefused) {
    // An accepted line must have an empty reason and give exactly one channel. A refused one must
    // match the whole message, so an unexpected throw for an accepted line fails the comparison
    // against an empty reason.
    const FieldLine& c = GetParam();
    try {
        const Definition d = ReadDefinitionText(WithFieldLine(c.line), "sat.ksy");
        EXPECT_STREQ(c.reason, "") << "accepted";
        EXPECT_EQ(d.channels.size(), 1u);
    } catch (const DefinitionError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("sat.ksy: line 3, column 6 (doc): '") +
                                             c.line + "' can never have a value: " + c.reason);
    }
}

// Each path is checked step by step against the shape of each attribute. power[1].volts is refused
// because power is not a list. derived and anything under it are taken, even derived[0].
INSTANTIATE_TEST_SUITE_P(
    Paths, FieldLines,
    testing::Values(FieldLine{"EndsAtAType", ":field p: power",
                              "'power' is a type: a field names a value within it"},
                    FieldLine{"EndsAtAList", ":field r: raw",
                              "'raw' is a list: a field names one of its items, as raw[0]"},
                    FieldLine{"EndsAtAnItemThatIsAType", ":field b: blocks[1]",
                              "'blocks' is a type: a field names a value within it"},
                    FieldLine{"PassesAListWithoutAnIndex", ":field b: blocks.volts",
                              "'blocks' is a list: a field names one of its items, as blocks[0]"},
                    FieldLine{"IndexesAValue", ":field v: power.volts[0]",
                              "'volts' is a single value, with no item [0]"},
                    FieldLine{"IndexesAType", ":field v: power[1].volts",
                              "'power' is a single value, with no item [1]"},
                    FieldLine{"EndsAtASwitchOfTypes", ":field b: body",
                              "'body' is a type: a field names a value within it"},
                    FieldLine{"Item", ":field b: blocks[1].volts", ""},
                    FieldLine{"ListItem", ":field r: raw[3]", ""},
                    FieldLine{"SwitchCaseValue", ":field b: body.volts", ""},
                    FieldLine{"SwitchThatMayReadAValue", ":field m: mixed", ""},
                    FieldLine{"ValueInstance", ":field d: derived", ""},
                    FieldLine{"WithinAValueInstance", ":field d: derived.volts", ""},
                    FieldLine{"IndexedValueInstance", ":field d: derived[0]", ""}),
    [](const testing::TestParamInfo<FieldLine>& info) { return std::string(info.param.name); });

// FAIL runs only if reading does not throw. The FileError must carry the path as given and the
// system's reason text in what().
TEST(DefinitionFiles, NameTheFileAndTheSystemsReason) {
    try {
        ReadDefinitionFile("/nonexistent/sat.ksy");
        FAIL() << "read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Path(), "/nonexistent/sat.ksy");
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace orvanta::definition
