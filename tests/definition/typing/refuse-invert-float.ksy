# ~ takes an integer.
# refused at: instances.v.value
meta:
  id: float_invert
  endian: le
  encoding: ASCII
seq:
  - id: t
    type: f8
instances:
  v:
    value: ~t
