# io names a stream, not an integer.
# refused at: instances.late.io
meta:
  id: io_int
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: u1
instances:
  late:
    io: 1
    pos: 0
    type: u1
