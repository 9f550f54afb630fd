# Texts are joined with +, never subtracted.
# refused at: instances.v.value
meta:
  id: text_minus
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: str
    size: 2
  - id: b
    type: str
    size: 2
instances:
  v:
    value: a - b
