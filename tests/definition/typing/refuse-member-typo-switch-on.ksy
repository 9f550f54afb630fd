# A mistyped member in switch-on.
# refused at: seq[1].type.switch-on
meta:
  id: typo_switch
  endian: le
  encoding: ASCII
seq:
  - id: header
    type: header
  - id: body
    type:
      switch-on: header.cal
      cases:
        1: u1
        2: u2

types:
  header:
    seq:
      - id: call
        type: u1
