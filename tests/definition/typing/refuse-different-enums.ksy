# Values of two enums compared.
# refused at: instances.same.value
meta:
  id: two_enums
  endian: le
  encoding: ASCII
seq:
  - id: mode
    type: u1
    enum: mode
instances:
  same:
    value: mode == band::uhf
enums:
  mode:
    1: safe
  band:
    1: uhf
