// SPDX-License-Identifier: GPL-3.0-or-later
// Frames through definitions: every kind of attribute, fields that come and
// go with the frame's kind, and definitions built to hang or exhaust the
// program, which must fail the frame instead.
#include <gtest/gtest.h>

#include "DefinitionTestSupport.h"

namespace orvanta::definition {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives the string's bytes only, with no terminating zero, so Text("ok.") is exactly the three
// bytes the note field reads up to and past its 0x2e terminator.
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Concatenates the parts in the order given, so a frame can be written as header, kind and payload
// pieces side by side.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// An AX.25-like header (call signs shifted left one bit), then a frame kind
// that chooses the payload, so that fields come and go.
const char* kBeacon = R"(meta:
  id: beacon
  endian: be
doc: |
  :field dest: header.dest
  :field kind: kind
  :field flag: payload.flag
  :field level: payload.level
  :field volts: payload.volts
  :field name: payload.name
  :field note: payload.note
  :field digest: digest
  :field tail_byte: tail_byte
seq:
  - id: header
    type: header
  - id: kind
    type: u1
    enum: kinds
  - id: payload
    type:
      switch-on: kind
      cases:
        'kinds::status': status
        'kinds::text': text
  - id: digest
    size: 2
    process: xor(0xFF)
instances:
  tail_byte:
    pos: _io.size - 1
    type: u1
enums:
  kinds:
    1: status
    2: text
types:
  header:
    seq:
      - id: dest
        type: str
        size: 3
        encoding: ASCII
        process: ror(1)
  status:
    seq:
      - id: flag
        type: b1
      - id: level
        type: b7
      - id: raw
        type: s2le
    instances:
      volts:
        value: raw * 0.5
  text:
    seq:
      - id: name
        type: strz
        encoding: UTF-8
      - id: note
        type: str
        encoding: UTF-8
        terminator: 0x2e
        if: _io.size - _io.pos > 2
)";

// Each letter is shifted left one bit, so the header's ror(1) turns 'O' << 1 = 0x9E back into
// 0x4F, 'O'. All three shifted values stay under 256 ('V' << 1 is 0xAC), so they fit a byte.
const Bytes kDest = {'O' << 1, 'R' << 1, 'V' << 1};

TEST(FrameFields, FollowTheFramesKind) {
    const Definition d = ReadDefinitionText(kBeacon, "beacon.ksy");
    // Kind 1 picks status. 0x85 gives flag=true from its top bit and level=5 from the low seven.
    // 0xF6 0xFF read little-endian is -10, so volts is -10 * 0.5 = -5. The digest bytes 0x0F 0xF0
    // xor 0xFF give f00f, and the last byte 0xF0 is tail_byte=240.
    const Bytes status = Join({kDest, {1, 0x85, 0xF6, 0xFF, 0x0F, 0xF0}});
    EXPECT_EQ(test::DecodeFields(d, status),
              "dest=\"ORV\"\nkind=1\nflag=true\nlevel=5\nvolts=-5\nname absent\nnote absent\n"
              "digest=\"f00f\"\ntail_byte=240\n");
    // Kind 2 picks text. name stops at the zero after the UTF-8 bytes of "hé". The frame is 13
    // bytes with 8 read before note, so 5 are left, more than 2. note is therefore read up to the
    // '.' and is "ok". The two bytes left, 0x00 0xFF, xor to ff00.
    const Bytes text = Join({kDest, {2}, Text("h\xC3\xA9"), {0}, Text("ok."), {0x00, 0xFF}});
    EXPECT_EQ(test::DecodeFields(d, text),
              "dest=\"ORV\"\nkind=2\nflag absent\nlevel absent\nvolts absent\nname=\"h\xC3\xA9\"\n"
              "note=\"ok\"\ndigest=\"ff00\"\ntail_byte=255\n");
}

// No case names kind 9, so no payload is read at all and 0xAA 0x55 become the digest, 55aa after
// the xor. The status and text fields are absent rather than zero.
TEST(FrameFields, AnUnknownKindLeavesThePayloadOut) {
    const Definition d = ReadDefinitionText(kBeacon, "beacon.ksy");
    EXPECT_EQ(test::DecodeFields(d, Join({kDest, {9, 0xAA, 0x55}})),
              "dest=\"ORV\"\nkind=9\nflag absent\nlevel absent\nvolts absent\nname absent\n"
              "note absent\ndigest=\"55aa\"\ntail_byte=85\n");
}

// Contents given as a list of texts and bytes are the texts' bytes, then
// the bytes; a size beside them that names nothing is passed over.
TEST(FrameFields, ContentsMixTextsAndBytes) {
    const Definition d = ReadDefinitionText(R"(meta:
  id: c
doc: |
  :field magic: magic
  :field after: after
seq:
  - id: magic
    contents: [CA, "0", 0, 0x41]
    size: u2le
  - id: after
    type: u1
)",
                                            "c.ksy");
    // CA is taken as the text "CA" and "0" as the byte 0x30, then come 0 and 0x41: five bytes in
    // all, shown as hex 4341300041. The sixth byte is after=7.
    EXPECT_EQ(test::DecodeFields(d, Bytes{'C', 'A', '0', 0, 'A', 7}),
              "magic=\"4341300041\"\nafter=7\n");
    // Here the third byte is 0 where '0' (0x30) is wanted, so the frame fails at magic. rfind(...,
    // 0) == 0 checks that the result begins with that failure.
    EXPECT_EQ(test::DecodeFields(d, Bytes{'C', 'A', 0, 0, 'A', 7}).rfind("fails: magic", 0), 0u);
}

TEST(FrameFields, AShortFrameFailsWithTheReason) {
    const Definition d = ReadDefinitionText(kBeacon, "beacon.ksy");
    // Three call sign bytes, the kind and 0x85 make five bytes. raw, an s2le wanting two bytes at
    // offset 5, finds none left, and the frame fails with that read as its reason.
    const std::string result = test::DecodeFields(d, Join({kDest, {1, 0x85}}));
    EXPECT_EQ(result.rfind("fails: raw: reads 2 bytes at 5 of 5", 0), 0u) << result;
}

TEST(FrameFields, TextsReplaceWhatTheirEncodingDoesNotAllow) {
    const Definition d = ReadDefinitionText(R"(meta:
  id: t
doc: |
  :field ascii: ascii
  :field utf8: utf8
  :field repeated: items[2]
  :field until: words[1]
seq:
  - id: ascii
    type: str
    size: 2
    encoding: ASCII
  - id: utf8
    type: str
    size: 4
    encoding: UTF-8
  - id: items
    type: u1
    repeat: expr
    repeat-expr: 3
  - id: words
    type: u1
    repeat: until
    repeat-until: _ == 0 or _index == 5
  - id: rest
    type: u1
    repeat: eos
)",
                                            "t.ksy");
    // ascii takes 'A' and 0xE9, which ASCII lacks, so one U+FFFD (EF BF BD) replaces it. utf8's E0
    // 80 x FF yields two replacements, the x, then one more. items reads 1 2 3, and words stops at
    // the 0 after 7 and 8, so words[1] is 8. rest takes the final 4 4 and is no field.
    const Bytes frame = {'A', 0xE9, 0xE0, 0x80, 'x', 0xFF, 1, 2, 3, 7, 8, 0, 4, 4};
    EXPECT_EQ(
        test::DecodeFields(d, frame),
        "ascii=\"A\xEF\xBF\xBD\"\nutf8=\"\xEF\xBF\xBD\xEF\xBF\xBDx\xEF\xBF\xBD\"\nrepeated=3\n"
        "until=8\n");
}

TEST(FrameFields, AnInstanceThatCannotBeEvaluatedIsAbsentNotZero) {
    const Definition d = ReadDefinitionText(R"(meta:
  id: t
doc: |
  :field far: far
  :field ratio: ratio
  :field first: first
seq:
  - id: first
    type: u1
instances:
  far:
    pos: 10
    type: u1
  ratio:
    value: 10 / (first - 1)
)",
                                            "t.ksy");
    // In a one-byte frame, pos 10 is past the end and first - 1 is 0, so both instances are
    // absent. With first=3 the ratio is 10 / 2 = 5, while far stays absent.
    EXPECT_EQ(test::DecodeFields(d, {1}), "far absent\nratio absent\nfirst=1\n");
    EXPECT_EQ(test::DecodeFields(d, {3}), "far absent\nratio=5\nfirst=3\n");
}

TEST(FrameFields, ValidRefusesTheFrameWhoseValueItDoesNotAllow) {
    const Definition d = ReadDefinitionText(R"(meta:
  id: t
doc: |
  :field version: version
seq:
  - id: version
    type: u1
    valid:
      any-of: [1, 2, 4]
  - id: level
    type: u1
    valid:
      min: 10
      max: version * 100
  - id: check
    type: u1
    valid: 0x55
  - id: even
    type: u1
    valid:
      expr: _ % 2 == 0
)",
                                            "t.ksy");
    // level's max depends on version. With version 2 it is 200, so 200 passes; with version 1 it
    // is 100, so 101 fails, and 9 fails the min of 10. Only version is a field, so a frame passing
    // every rule prints just its line.
    struct Case {
        Bytes frame;
        const char* result;
    };
    for (const Case& c : {Case{{2, 200, 0x55, 8}, "version=2\n"},
                          Case{{3, 20, 0x55, 8}, "fails: version: not valid"},
                          Case{{1, 101, 0x55, 8}, "fails: level: not valid"},
                          Case{{1, 9, 0x55, 8}, "fails: level: not valid"},
                          Case{{1, 10, 0x56, 8}, "fails: check: not valid"},
                          Case{{1, 10, 0x55, 7}, "fails: even: not valid"}}) {
        EXPECT_EQ(test::DecodeFields(d, c.frame), c.result) << int(c.frame[0]);
    }
}

// A named hostile definition; name becomes the test's suffix through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct Hostile {
    const char* name;
    const char* ksy;
};

class HostileDefinitions : public testing::TestWithParam<Hostile> {};

// Each would loop for ever, recurse without end or grow memory without
// bound if followed naively; each must fail the frame within its budget.
TEST_P(HostileDefinitions, FailTheFrameInsteadOfHangingOrGrowing) {
    const Definition d = ReadDefinitionText(GetParam().ksy, "hostile.ksy");
    FrameParser parser(d);
    const Bytes frame(64, 0x41);
    // The same parser takes the same 64-byte frame three times, so each later parse must also end
    // as the first did.
    for (int round = 0; round < 3; ++round) {
        // A parse may end either way, but a success must leave every channel absent, and a failure
        // must give a reason.
        if (parser.Parse(frame)) {
            for (std::size_t i = 0; i < d.channels.size(); ++i) {
                EXPECT_FALSE(parser.Field(i).Present());
            }
        } else {
            EXPECT_FALSE(parser.Failure().empty());
        }
    }
}

// DoublingTexts starts from 8 characters and doubles at each step, so t20 would hold 8 × 2^20
// characters and t30, the one field, twice that. RereadingTheFrame has 100000 items, each taking
// the whole frame through its instance. MutualInstances makes a and b each need the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileDefinitions,
    testing::Values(
        Hostile{"EndlessRecursion", "meta:\n  id: h\nseq:\n  - id: x\n    type: h\n"},
        Hostile{"EmptyItemsUntilTheEnd",
                "meta:\n  id: h\nseq:\n  - id: x\n    type: e\n    repeat: eos\ntypes:\n  e:\n"
                "    instances:\n      v:\n        value: 1\n"},
        Hostile{"HugeCount",
                "meta:\n  id: h\nseq:\n  - id: x\n    type: e\n    repeat: expr\n"
                "    repeat-expr: 0xFFFFFFFFFFFF\ntypes:\n  e:\n    seq: []\n"},
        Hostile{"EndlessUntil",
                "meta:\n  id: h\nseq:\n  - id: x\n    type: e\n    repeat: until\n"
                "    repeat-until: false\ntypes:\n  e:\n    seq: []\n"},
        Hostile{
            "DoublingTexts",
            "meta:\n  id: h\ndoc: |\n  :field t: t30\ninstances:\n  t0:\n    value: "
            "\"'xxxxxxxx'\"\n"
            "  t1: {value: t0 + t0}\n  t2: {value: t1 + t1}\n  t3: {value: t2 + t2}\n"
            "  t4: {value: t3 + t3}\n  t5: {value: t4 + t4}\n  t6: {value: t5 + t5}\n"
            "  t7: {value: t6 + t6}\n  t8: {value: t7 + t7}\n  t9: {value: t8 + t8}\n"
            "  t10: {value: t9 + t9}\n  t11: {value: t10 + t10}\n  t12: {value: t11 + t11}\n"
            "  t13: {value: t12 + t12}\n  t14: {value: t13 + t13}\n  t15: {value: t14 + t14}\n"
            "  t16: {value: t15 + t15}\n  t17: {value: t16 + t16}\n  t18: {value: t17 + t17}\n"
            "  t19: {value: t18 + t18}\n  t20: {value: t19 + t19}\n  t30: {value: t20 + t20}\n"},
        Hostile{"RereadingTheFrame",
                "meta:\n  id: h\nseq:\n  - id: x\n    type: e\n    repeat: expr\n    repeat-expr: "
                "100000\n"
                "types:\n  e:\n    instances:\n      all:\n        pos: 0\n        size-eos: true\n"
                "    seq:\n      - id: touch\n        size: 0\n        if: all.size > 0\n"},
        Hostile{"MutualInstances",
                "meta:\n  id: h\ndoc: |\n  :field a: a\ninstances:\n  a: {value: b + 1}\n  b: "
                "{value: a + 1}\n"}),
    [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

// A list of u1 is kept as a view of its bytes; it must give what reading
// the items one by one gives (told apart here by an always-true `valid`,
// which keeps the item-by-item read): the same items, sizes, edges and
// failures.
TEST(ByteLists, GiveWhatTheirItemsWould) {
    // Builds the same list under a given repeat mode. itemByItem adds a valid min of 0, which
    // every u1 meets, so only the way the list is read differs between the two definitions.
    const auto definition = [](const std::string& repeat, bool itemByItem) {
        return ReadDefinitionText(
            "meta:\n  id: bytes\n  endian: le\n"
            "doc: |\n  :field first: items[0]\n  :field third: items[2]\n"
            "  :field count: count\n  :field last: last\n  :field biggest: biggest\n"
            "seq:\n  - id: n\n    type: u1\n  - id: bit\n    type: b1\n"
            "  - id: items\n    type: u1\n" +
                repeat + (itemByItem ? "    valid:\n      min: 0\n" : "") +
                "instances:\n  count:\n    value: items.size\n"
                "  last:\n    value: items.last\n  biggest:\n    value: items.max\n",
            "bytes.ksy");
    };
    // eos takes every byte after the bit field, while expr takes n items, n being the first byte.
    // The two modes therefore meet different edges on the same frames.
    for (const std::string repeat :
         {"    repeat: eos\n", "    repeat: expr\n    repeat-expr: n\n"}) {
        const Definition viewed = definition(repeat, false);
        const Definition items = definition(repeat, true);
        // The frames give n equal to the bytes left, fewer than n (2 with one byte, 5 with two),
        // an empty list where last and max have no item, and one byte more than n, which expr
        // leaves unread.
        for (const Bytes& frame : {Bytes{3, 0x80, 7, 9, 4}, Bytes{2, 0x80, 7}, Bytes{5, 0x80, 1, 2},
                                   Bytes{0, 0x80}, Bytes{1, 0x80, 250, 3}}) {
            // Each output, whether values or failure text, must match exactly; the message names
            // the mode and the frame's length.
            EXPECT_EQ(test::DecodeFields(viewed, frame), test::DecodeFields(items, frame))
                << repeat << " frame of " << frame.size();
        }
    }
}

}  // namespace
}  // namespace orvanta::definition
