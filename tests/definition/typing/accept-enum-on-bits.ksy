# An enum read from bit fields.
meta:
  id: enum_bits_ok
  endian: le
  encoding: ASCII
seq:
  - id: on
    type: b1
    enum: mode
  - id: three
    type: b3
    enum: mode
enums:
  mode:
    1: safe
