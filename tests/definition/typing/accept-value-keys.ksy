# A value instance with if, enum and doc.
meta:
  id: value_keys_ok
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: u1
instances:
  v:
    value: a
    if: a > 1
    enum: mode
    doc: the mode again
    -unit: none
enums:
  mode:
    1: safe
