# length is a text's, not an integer's.
# refused at: instances.v.value
meta:
  id: int_length
  endian: le
  encoding: ASCII
seq:
  - id: count
    type: u2
instances:
  v:
    value: count.length
