# A text is not indexed.
# refused at: instances.v.value
meta:
  id: text_index
  endian: le
  encoding: ASCII
seq:
  - id: name
    type: str
    size: 4
instances:
  v:
    value: name[0]
