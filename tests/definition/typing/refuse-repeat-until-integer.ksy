# repeat-until needs a boolean.
# refused at: seq[0].repeat-until
meta:
  id: until_int
  endian: le
  encoding: ASCII
seq:
  - id: items
    type: u1
    repeat: until
    repeat-until: _
