# An integer case key for an enum switch-on.
# refused at: seq[1].type.cases.1
meta:
  id: enum_key
  endian: le
  encoding: ASCII
seq:
  - id: mode
    type: u1
    enum: mode
  - id: body
    type:
      switch-on: mode
      cases:
        1: u2
enums:
  mode:
    1: safe
    2: nominal
