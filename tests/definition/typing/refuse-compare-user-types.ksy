# Two parsed types are not compared.
# refused at: instances.v.value
meta:
  id: user_compare
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: header
  - id: b
    type: header
instances:
  v:
    value: a == b

types:
  header:
    seq:
      - id: call
        type: u1
