# to_i of what already is an integer.
# refused at: instances.v.value
meta:
  id: int_to_i
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: u2
instances:
  v:
    value: a.to_i
