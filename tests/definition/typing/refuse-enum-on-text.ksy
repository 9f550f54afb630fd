# An enum is read from an integer, not a text.
# refused at: seq[0].enum
meta:
  id: enum_text
  endian: le
  encoding: ASCII
seq:
  - id: mode
    type: str
    size: 1
    enum: mode
enums:
  mode:
    1: safe
