# and takes booleans.
# refused at: instances.v.value
meta:
  id: int_and
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: u1
  - id: b
    type: u1
instances:
  v:
    value: a and b
