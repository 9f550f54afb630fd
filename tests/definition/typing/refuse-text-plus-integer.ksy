# A text and an integer added.
# refused at: instances.v.value
meta:
  id: text_plus
  endian: le
  encoding: ASCII
seq:
  - id: name
    type: str
    size: 4
instances:
  v:
    value: name + 1
