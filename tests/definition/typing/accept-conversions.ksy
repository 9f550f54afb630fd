# to_i of texts, floats, booleans and enums; to_s of integers.
meta:
  id: convert_ok
  endian: le
  encoding: ASCII
seq:
  - id: flag
    type: b1
  - id: small
    type: b7
  - id: t
    type: f4
  - id: digits
    type: str
    size: 2
  - id: mode
    type: u1
    enum: mode
instances:
  total:
    value: flag.to_i + t.to_i + digits.to_i + mode.to_i + small
  shown:
    value: small.to_s + t.to_i.to_s
enums:
  mode:
    1: safe
