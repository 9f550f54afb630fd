# Bytes become a text only with an encoding.
# refused at: instances.v.value
meta:
  id: bytes_to_s
  endian: le
  encoding: ASCII
seq:
  - id: raw
    size: 4
instances:
  v:
    value: raw.to_s
