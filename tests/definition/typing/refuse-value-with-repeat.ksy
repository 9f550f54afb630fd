# A value instance takes no repeat.
# refused at: instances.v.repeat
meta:
  id: value_repeat
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: u1
instances:
  v:
    value: a
    repeat: eos
