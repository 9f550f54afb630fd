// SPDX-License-Identifier: GPL-3.0-or-later
// Expressions of numbers run as lowered programs must give what the general
// evaluation gives, frame for frame: the same values, the same absent
// fields and the same failures, wherever a frame takes an operation to its
// edge (an integer out of range, a division by zero, an index past the end,
// a value that is absent, a NaN).
#include <gtest/gtest.h>

#include <random>

#include "DefinitionTestSupport.h"

namespace orvanta::definition {
namespace {

const char* kMixed = R"(meta:
  id: numeric_mix
  endian: le
doc: |
  :field sum: sum
  :field product: product
  :field quotient: quotient
  :field remainder: remainder
  :field float_quotient: float_quotient
  :field float_remainder: float_remainder
  :field shifted: shifted
  :field shifted_left: shifted_left
  :field masked: masked
  :field negated: negated
  :field compared: compared
  :field mixed_equal: mixed_equal
  :field not_a_number: not_a_number
  :field chosen: chosen
  :field maybe_scaled: maybe_scaled
  :field picked: picked
  :field raw_byte: raw_byte
  :field child_sum: child_sum
  :field child_up: child.up
  :field indexed: indices[2]
  :field kind_value: kind_value
  :field signed_shift: signed_shift
  :field signed_product: signed_product
seq:
  - id: a
    type: u1
  - id: b
    type: s1
  - id: big
    type: u8
  - id: f
    type: f4
  - id: flag
    type: b1
  - id: low
    type: b7
  - id: maybe
    type: u2
    if: a > 128 and not flag
  - id: block
    type: u1
    repeat: expr
    repeat-expr: a % 5
  - id: raw
    size: 3
  - id: child
    type: child
  - id: indices
    type: u1
    repeat: expr
    repeat-expr: 3
    valid:
      expr: _ != _index + 7
  - id: kind
    type: u1
    valid:
      max: 'b % 3 == 0 ? 200 : 255'
instances:
  sum:
    value: a + b * 3 - big
  product:
    value: big * a
  quotient:
    value: b / (a - 100)
  remainder:
    value: b % (a - 100)
  float_quotient:
    value: f / (a - 100)
  float_remainder:
    value: f % (b + 0.5)
  shifted:
    value: big >> (a % 70)
  shifted_left:
    value: a << (b & 63)
  masked:
    value: ~big & 0xffff
  negated:
    value: -big
  compared:
    value: f < a and b >= 0 or flag
  mixed_equal:
    value: a == f or a == low
  not_a_number:
    value: f != f
  chosen:
    value: 'flag ? a * 1.5 : b * 2.0'
  maybe_scaled:
    value: maybe * 2
  picked:
    value: block[b % 6]
  raw_byte:
    value: raw[b - 1]
  child_sum:
    value: child.x + _root.a - _root.child.up
  kind_value:
    value: 'kind > 100 ? kind : -kind'
  signed_shift:
    value: (b << (a % 64)) + (b >> (a % 66)) + (b | big) + (b ^ -1)
  signed_product:
    value: big * b - (b * 72057594037927936)
types:
  child:
    seq:
      - id: x
        type: u2
    instances:
      up:
        value: _parent.a * x
)";

// The definition with every expression left to the general evaluation.
void ClearPrograms(Definition& d) {
    const auto clear = [](Expression& e) { e.numeric = {}; };
    for (TypeDefinition& t : d.types) {
        for (Attribute& a : t.attributes) {
            for (Expression* e : {&a.condition, &a.repeatExpression, &a.size, &a.processArgument,
                                  &a.value, &a.pos, &a.io, &a.type.switchOn}) {
                clear(*e);
            }
            if (a.valid) {
                auto rule = std::make_shared<Validation>(*a.valid);
                for (Expression* e : {&rule->eq, &rule->min, &rule->max, &rule->expr}) {
                    clear(*e);
                }
                a.valid = rule;
            }
        }
    }
}

int Programs(const Definition& d) {
    int n = 0;
    for (const TypeDefinition& t : d.types) {
        for (const Attribute& a : t.attributes) {
            n += a.value.numeric.Empty() ? 0 : 1;
        }
    }
    return n;
}

TEST(NumericProgramTest, LoweredExpressionsAgreeWithTheGeneralEvaluation) {
    const Definition lowered = ReadDefinitionText(kMixed, "mixed.ksy");
    Definition general = ReadDefinitionText(kMixed, "mixed.ksy");
    ClearPrograms(general);
    // Every value instance above is of numbers and booleans only.
    ASSERT_EQ(Programs(lowered), 22);
    ASSERT_EQ(Programs(general), 0);

    std::mt19937 random(11);
    int parsed = 0;
    for (int n = 0; n < 3000; ++n) {
        std::vector<std::uint8_t> frame(15 + random() % 20);
        for (auto& byte : frame) {
            byte = static_cast<std::uint8_t>(random());
        }
        if (n % 3 == 0) {
            frame[1] = static_cast<std::uint8_t>(random() % 4);  // small divisors and shifts
            frame[0] = static_cast<std::uint8_t>(98 + random() % 5);
        }
        if (n % 7 == 0) {
            frame[13] = frame[12] = 0xFF;  // a NaN float
            frame[11] = 0xC0;
        }
        const std::string expected = test::DecodeFields(general, frame);
        ASSERT_EQ(test::DecodeFields(lowered, frame), expected) << "frame " << n;
        parsed += expected.rfind("fails:", 0) == 0 ? 0 : 1;
    }
    // Both outcomes must be common, or the comparison proves little.
    EXPECT_GT(parsed, 500);
    EXPECT_LT(parsed, 2900);
}

}  // namespace
}  // namespace orvanta::definition
