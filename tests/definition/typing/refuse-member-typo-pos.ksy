# A mistyped member in an instance's pos.
# refused at: instances.late.pos
meta:
  id: typo_pos
  endian: le
  encoding: ASCII
seq:
  - id: header
    type: header
instances:
  late:
    pos: header.cal
    type: u1

types:
  header:
    seq:
      - id: call
        type: u1
