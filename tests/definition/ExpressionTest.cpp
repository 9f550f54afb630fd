// SPDX-License-Identifier: GPL-3.0-or-later
// Expressions as a definition's value instances evaluate them, over one
// fixed frame: integers exact to 64 bits with the generated Python code's
// rounding, floats, texts, bytes, enums and the references between objects.
#include <gtest/gtest.h>

#include <cctype>

#include "DefinitionTestSupport.h"
#include "definition/Integer.h"

namespace orvanta::definition {
namespace {

// a = 7 (u1), b = -3 (s2le), c = 1.5 (f4le), s = "AB" (ASCII), raw = 01 02 03,
// and a nested `inner` whose `x` is 9.
const std::vector<std::uint8_t> kFrame = {7,   0xFD, 0xFF, 0x00, 0x00, 0xC0, 0x3F,
                                          'A', 'B',  1,    2,    3,    9};

// The expression sits in a folded block (">-") as instance v, so quotes, colons and brackets need
// no YAML escaping. The decoded line is "v=json" or "v absent": find_first_of("= ") finds
// whichever comes first, everything up to it is dropped, and so is the trailing newline.
std::string Evaluate(const std::string& expression) {
    const std::string ksy = R"(meta:
  id: expr
  endian: le
seq:
  - id: a
    type: u1
  - id: b
    type: s2
  - id: c
    type: f4
  - id: s
    type: str
    size: 2
    encoding: ASCII
  - id: raw
    size: 3
  - id: inner
    type: inner
types:
  inner:
    seq:
      - id: x
        type: u1
    instances:
      up:
        value: _parent.a + x
enums:
  colour:
    1: red
    2: green
instances:
  v:
    value: >-
      )" + expression + R"(
doc: |
  :field v: v
)";
    const Definition d = ReadDefinitionText(ksy, "expr.ksy");
    std::string fields = test::DecodeFields(d, kFrame);
    fields = fields.substr(fields.find_first_of("= ") + 1);
    return fields.substr(0, fields.size() - 1);
}

struct Case {
    const char* expression;
    const char* expected;  // the JSON value, or "absent"
};

class ExpressionValues : public testing::TestWithParam<Case> {};

// The expression itself, its punctuation spelt as underscores.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char c : std::string(info.param.expression)) {
        name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    }
    return name + "_" + std::to_string(info.index);
}

TEST_P(ExpressionValues, EvaluateAsThePythonTargetDoes) {
    EXPECT_EQ(Evaluate(GetParam().expression), GetParam().expected) << GetParam().expression;
}

// Integer division rounds toward minus infinity (-7 / 2 = -3.5, giving -4), and % takes the
// divisor's sign (-7 % 3 = 2, 7 % -3 = -2). a * 2 + b = 14 - 3 = 11, division by zero gives no
// value, and literals may be hex, binary or use underscores: 16 + 5 + 1000 = 1021.
INSTANTIATE_TEST_SUITE_P(Arithmetic, ExpressionValues,
                         testing::Values(Case{"7 / 2", "3"}, Case{"-7 / 2", "-4"},
                                         Case{"7 / -2", "-4"}, Case{"-7 % 3", "2"},
                                         Case{"7 % -3", "-2"}, Case{"-7 % -3", "-1"},
                                         Case{"a * 2 + b", "11"}, Case{"(a + 1) * -2", "-16"},
                                         Case{"a / 2.0", "3.5"}, Case{"2.5 * a", "17.5"},
                                         Case{"7.5 % 2", "1.5"}, Case{"-7.5 % 2", "0.5"},
                                         Case{"c * 2", "3"}, Case{"a / 0", "absent"},
                                         Case{"1e3", "1000"}, Case{"0x10 + 0b101 + 1_000", "1021"},
                                         Case{"3.7.to_i", "3"}, Case{"-3.7.to_i", "-3"}),
                         CaseName);

// Results run from -2^63 up to 2^64 - 1. Anything beyond that gives no value, as 1 << 64 and
// 0xFFFFFFFFFFFFFFFF + 1 do. Right shifts keep the sign and round down (-5 >> 1 = -3), and b &
// 0xFF = -3 & 255 = 253.
INSTANTIATE_TEST_SUITE_P(SixtyFourBits, ExpressionValues,
                         testing::Values(Case{"1 << 62", "4611686018427387904"},
                                         Case{"1 << 64", "absent"},
                                         Case{"0xFFFFFFFFFFFFFFFF", "18446744073709551615"},
                                         Case{"0xFFFFFFFFFFFFFFFF + 1", "absent"},
                                         Case{"0xFFFFFFFFFFFFFFFF / 3", "6148914691236517205"},
                                         Case{"-9223372036854775807 - 1", "-9223372036854775808"},
                                         Case{"-9223372036854775807 - 2", "absent"},
                                         Case{"-1 >> 1", "-1"}, Case{"-5 >> 1", "-3"},
                                         Case{"~5", "-6"}, Case{"b & 0xFF", "253"},
                                         Case{"b | 1", "-3"}, Case{"5 ^ 3", "6"},
                                         Case{"0xFFFFFFFFFFFFFFFF & -2", "18446744073709551614"}),
                         CaseName);

// A byte field shows as hex text ("010203"), indexing past its end gives no value, and a text that
// is not wholly a number gives no value from to_i.
INSTANTIATE_TEST_SUITE_P(
    LogicAndText, ExpressionValues,
    testing::Values(Case{"a > 3 and b < 0", "true"}, Case{"not (a == 7)", "false"},
                    Case{"a == 7 ? 'yes' : \"no\"", "\"yes\""}, Case{"a < 7 or c == 1.5", "true"},
                    Case{"s + 'C'", "\"ABC\""}, Case{"s.length", "2"}, Case{"s.reverse", "\"BA\""},
                    Case{"'12'.to_i + 1", "13"}, Case{"'ff'.to_i(16)", "255"},
                    Case{"'-101'.to_i(2)", "-5"}, Case{"'1x'.to_i", "absent"},
                    Case{"a.to_s", "\"7\""}, Case{"raw", "\"010203\""}, Case{"raw[2]", "3"},
                    Case{"raw.size", "3"}, Case{"raw.last", "3"}, Case{"raw[3]", "absent"},
                    Case{"[0x41, 66].to_s('ASCII')", "\"AB\""}, Case{"a == b", "false"},
                    Case{"s == 'AB' and raw == [1, 2, 3]", "true"}),
    CaseName);

// Texts to integers as the generated Python code reads them, and texts
// turned round and cut by code point.
INSTANTIATE_TEST_SUITE_P(
    TextsAsNumbers, ExpressionValues,
    testing::Values(Case{"' 12'.to_i", "12"}, Case{"\"12\\n\".to_i", "12"},
                    Case{"'1_000'.to_i", "1000"}, Case{"'-1_0'.to_i", "-10"},
                    Case{"'0x1f'.to_i(16)", "31"}, Case{"'0X_1F'.to_i(16)", "31"},
                    Case{"'0b101'.to_i(2)", "5"}, Case{"'0o17'.to_i(8)", "15"},
                    Case{"'010'.to_i", "10"}, Case{"'1__0'.to_i", "absent"},
                    Case{"'_1'.to_i", "absent"}, Case{"'1_'.to_i", "absent"},
                    Case{"'0x1f'.to_i", "absent"}, Case{"' '.to_i", "absent"},
                    Case{"'+_'.to_i", "absent"}, Case{"'h\xc3\xa9llo'.reverse", "\"oll\xc3\xa9h\""},
                    Case{"'h\xc3\xa9llo'.substring(1, 3)", "\"\xc3\xa9l\""},
                    Case{"'abc'.substring(2, 9)", "\"c\""}, Case{"'abc'.substring(3, 3)", "\"\""}),
    CaseName);

// inner.up = _parent.a + x = 7 + 9 = 16. _io.size is the whole 13-byte frame, and inner's stream
// stands at 13 once x, the last byte, is read. v referring to itself gives no value.
INSTANTIATE_TEST_SUITE_P(References, ExpressionValues,
                         testing::Values(Case{"colour::green.to_i + 0", "2"},
                                         Case{"a - 5 == colour::green.to_i", "true"},
                                         Case{"inner.x", "9"}, Case{"inner.up", "16"},
                                         Case{"_root.inner._parent.a", "7"}, Case{"_io.size", "13"},
                                         Case{"inner._io.pos", "13"}, Case{"a.as<u4> + 1", "8"},
                                         Case{"v", "absent"}),
                         CaseName);

// Compare orders by value, not by bits, so 2^64 - 1 is greater than -1. 2^32 * 2^32 = 2^64 does
// not fit. Negating 2^63 gives -2^63, but 2^63 + 1 has no negative that fits. INT64_MIN / -1 =
// 2^63 fits on the unsigned side.
TEST(IntegerRange, HoldsEverySixtyFourBitValueExactly) {
    const Integer top = Integer::Unsigned(0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(top.ToString(), "18446744073709551615");
    EXPECT_EQ(Integer::Compare(top, Integer(-1)), 1);
    EXPECT_EQ(Integer::Compare(Integer(-2), Integer(-1)), -1);
    EXPECT_FALSE(Integer::Multiply(Integer::Unsigned(1ull << 32), Integer::Unsigned(1ull << 32)));
    EXPECT_EQ(Integer::Negate(Integer::Unsigned(1ull << 63))->ToString(), "-9223372036854775808");
    EXPECT_FALSE(Integer::Negate(Integer::Unsigned((1ull << 63) + 1)));
    EXPECT_EQ(Integer::Divide(Integer(INT64_MIN), Integer(-1))->ToString(), "9223372036854775808");
    EXPECT_EQ(Integer::Xor(Integer(-1), top), std::nullopt);
}

}  // namespace
}  // namespace orvanta::definition
