# A value instance is calculated, never read with a type.
# refused at: instances.v.type
meta:
  id: value_type
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: u1
instances:
  v:
    value: a * 2
    type: u2
