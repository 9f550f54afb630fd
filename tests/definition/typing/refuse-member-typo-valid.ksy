# A mistyped member in valid.
# refused at: seq[1].valid.max
meta:
  id: typo_valid
  endian: le
  encoding: ASCII
seq:
  - id: header
    type: header
  - id: count
    type: u1
    valid:
      max: header.cal

types:
  header:
    seq:
      - id: call
        type: u1
