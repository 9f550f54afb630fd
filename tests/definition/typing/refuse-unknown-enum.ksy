# An attribute's enum that no enums key holds.
# refused at: seq[0].enum
meta:
  id: no_enum
  endian: le
  encoding: ASCII
seq:
  - id: mode
    type: u1
    enum: modes
enums:
  mode:
    1: safe
