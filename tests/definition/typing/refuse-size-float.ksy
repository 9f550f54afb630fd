# A size is a whole number of bytes.
# refused at: seq[1].size
meta:
  id: size_float
  endian: le
  encoding: ASCII
seq:
  - id: t
    type: f4
  - id: body
    size: t
