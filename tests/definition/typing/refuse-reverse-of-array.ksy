# reverse is a text's, not an array's.
# refused at: instances.v.value
meta:
  id: array_reverse
  endian: le
  encoding: ASCII
seq:
  - id: cells
    type: u1
    repeat: expr
    repeat-expr: 3
instances:
  v:
    value: cells.reverse
