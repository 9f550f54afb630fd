# An if that is an integer, not a boolean.
# refused at: seq[1].if
meta:
  id: if_int
  endian: le
  encoding: ASCII
seq:
  - id: flags
    type: u1
  - id: extra
    type: u2
    if: flags & 1
