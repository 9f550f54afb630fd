# to_s is an integer's, not a float's.
# refused at: instances.v.value
meta:
  id: float_to_s
  endian: le
  encoding: ASCII
seq:
  - id: t
    type: f4
instances:
  v:
    value: t.to_s
