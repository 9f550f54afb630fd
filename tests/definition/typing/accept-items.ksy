# _ in repeat-until and valid expr, _index in a repeated attribute.
meta:
  id: items_ok
  endian: le
  encoding: ASCII
seq:
  - id: items
    type: u1
    repeat: until
    repeat-until: _ == 0 or _index > 8
  - id: checked
    type: u1
    valid:
      expr: _ > 2
  - id: odd
    type: u1
    repeat: expr
    repeat-expr: 2
    if: _index >= 0
