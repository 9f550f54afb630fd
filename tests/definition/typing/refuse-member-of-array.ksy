# A member of an array's items needs an index first.
# refused at: instances.v.value
meta:
  id: array_member
  endian: le
  encoding: ASCII
seq:
  - id: headers
    type: header
    repeat: expr
    repeat-expr: 2
instances:
  v:
    value: headers.call

types:
  header:
    seq:
      - id: call
        type: u1
