# Integers and floats mix in arithmetic, comparisons, ?: and valid.
meta:
  id: numbers_ok
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: u1
    valid:
      min: 0.5
      max: 200
  - id: b
    type: s2
  - id: t
    type: f4
instances:
  sum:
    value: a + b * t / 2 - 1.5
  pick:
    value: 'a > 1 ? t : a'
  more:
    value: pick > 2 and b != t
  bits:
    value: (a << 2) | (b & 0xff) ^ ~a % 3
  loose:
    value: t & 1
