# Booleans are compared with == and != only.
# refused at: instances.v.value
meta:
  id: bool_order
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: b1
  - id: b
    type: b1
instances:
  v:
    value: a < b
