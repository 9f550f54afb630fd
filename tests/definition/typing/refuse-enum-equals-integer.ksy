# An enum compared with a bare integer.
# refused at: instances.safe.value
meta:
  id: enum_int
  endian: le
  encoding: ASCII
seq:
  - id: mode
    type: u1
    enum: mode
instances:
  safe:
    value: mode == 1
enums:
  mode:
    1: safe
