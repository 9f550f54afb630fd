# A ?: giving a text for some frames and an integer for others.
# refused at: instances.v.value
meta:
  id: mixed_ternary
  endian: le
  encoding: ASCII
seq:
  - id: kind
    type: u1
  - id: name
    type: str
    size: 3
instances:
  v:
    value: 'kind == 1 ? name : kind'
