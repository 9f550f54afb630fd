# SPDX-License-Identifier: GPL-3.0-or-later
#
# A block of raw readings and the arithmetic satellite definitions do on
# them in `value` instances: integer division and modulo with negative
# operands (rounded towards minus infinity, the result of `%` taking the
# divisor's sign), shifts and masks, integers mixed with floats, 64-bit
# integers, comparisons and logic, ternaries giving numbers and texts,
# operator precedence, and every kind of literal.
meta:
  id: arith_values
  title: Arithmetic on raw readings
  endian: le
doc: |
  A test definition of the definition interpreter.
  :field a: a
  :field b: b
  :field c: c
  :field d: d
  :field e: e
  :field f: f
  :field g: g
  :field h: h
  :field div_neg_divisor: div_neg_divisor
  :field div_neg_dividend: div_neg_dividend
  :field div_by_reading: div_by_reading
  :field div_wide: div_wide
  :field mod_pos_divisor: mod_pos_divisor
  :field mod_neg_divisor: mod_neg_divisor
  :field mod_by_reading: mod_by_reading
  :field mod_wide: mod_wide
  :field shl_small: shl_small
  :field shl_wide: shl_wide
  :field shr_unsigned: shr_unsigned
  :field shr_negative: shr_negative
  :field mask_and: mask_and
  :field mask_or: mask_or
  :field mask_xor: mask_xor
  :field complement: complement
  :field shift_chain: shift_chain
  :field nibble_full: nibble_full
  :field float_mix: float_mix
  :field float_div: float_div
  :field float_sum: float_sum
  :field float_compare: float_compare
  :field float_product: float_product
  :field int_48: int_48
  :field int_square: int_square
  :field hex_literal: hex_literal
  :field binary_literal: binary_literal
  :field float_literal: float_literal
  :field sign_text: sign_text
  :field level_text: level_text
  :field signed_byte: signed_byte
  :field logic: logic
  :field in_range: in_range
  :field negated: negated
  :field unary_chain: unary_chain
  :field precedence: precedence
  :field parenthesised: parenthesised
  :field decimal_text: decimal_text
  :field decimal_digits: decimal_digits
  :field text_is_zero: text_is_zero
  :field bool_compare: bool_compare
  :field int_of_float: int_of_float
seq:
  - id: a
    type: s1
  - id: b
    type: s1
  - id: c
    type: u2
  - id: d
    type: s4
  - id: e
    type: u4
  - id: f
    type: f4
  - id: g
    type: f8
  - id: h
    type: u1
instances:
  # Division and modulo: Python's rules.
  div_neg_divisor:
    value: a / -7
  div_neg_dividend:
    value: -a / 7
  div_by_reading:
    value: c / b
  div_wide:
    value: d / 1000
  mod_pos_divisor:
    value: a % 7
  mod_neg_divisor:
    value: a % -7
  mod_by_reading:
    value: d % b
  mod_wide:
    value: d % 1000
  # Shifts and masks on 64-bit integers.
  shl_small:
    value: h << 4
  shl_wide:
    value: c << 20
  shr_unsigned:
    value: e >> 8
  shr_negative:
    value: a >> 2
  mask_and:
    value: e & 0xff00ff
  mask_or:
    value: c | 0x10000
  mask_xor:
    value: h ^ 0x5a
  complement:
    value: ~h
  shift_chain:
    value: (h + 1) << 2 >> 1 & 0x1fe | 1
  nibble_full:
    value: h & 0x0f == 0x0f
  # Integers and floats.
  float_mix:
    value: a * 0.5 + c
    -caption: Mixed value
    -decimals: 1
  float_div:
    value: c / 4.0
  float_sum:
    value: (d + 0.25) * 2
  float_compare:
    value: f > 1.5
  float_product:
    value: f * g
  int_48:
    value: e * 65536 + c
  int_square:
    value: d * d
  # Literals.
  hex_literal:
    value: 0xffffffffffff - e
  binary_literal:
    value: h & 0b10101010
  float_literal:
    value: 1.25 * a - 0.5
  # Ternaries, comparisons, logic.
  sign_text:
    value: 'a < 0 ? "negative" : a == 0 ? "zero" : "positive"'
    -caption: Sign
  level_text:
    value: "c > 1000 ? 'high' : 'low'"
  signed_byte:
    value: 'h > 127 ? h - 256 : h'
  logic:
    value: a > 0 and not (b < 0) or h == 0x42
  in_range:
    value: c >= 100 and c <= 200
  negated:
    value: -d
  unary_chain:
    value: -(-a) - -b
  precedence:
    value: 2 + 3 * 4 - 10 / 3 % 2 - h
  parenthesised:
    value: (2 + 3) * (4 - h) / 2
  # Texts of numbers.
  decimal_text:
    value: d.to_s
  decimal_digits:
    value: d.to_s.length
  text_is_zero:
    value: 'sign_text == "zero"'
  bool_compare:
    value: float_compare == (f > 1.5)
  int_of_float:
    value: (c * 0.75).to_i
