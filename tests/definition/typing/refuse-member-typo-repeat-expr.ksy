# A mistyped member in repeat-expr.
# refused at: seq[1].repeat-expr
meta:
  id: typo_repeat
  endian: le
  encoding: ASCII
seq:
  - id: header
    type: header
  - id: cells
    type: u2
    repeat: expr
    repeat-expr: header.cal

types:
  header:
    seq:
      - id: call
        type: u1
