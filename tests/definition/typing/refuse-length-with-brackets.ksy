# length is a property, not a method.
# refused at: instances.v.value
meta:
  id: length_call
  endian: le
  encoding: ASCII
seq:
  - id: name
    type: str
    size: 4
instances:
  v:
    value: name.length()
